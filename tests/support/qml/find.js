// Searches of an item tree that TestCase.findChild (the first descendant with an objectName)
// does not offer. Import it by its path relative to the test file.
.pragma library

// The first item of the tree, item included, for which matches(item) holds. Attached properties
// (Accessible) resolve only in the test file, so a predicate that reads them is written there.
function first(item, matches) {
    if (matches(item))
        return item
    for (let i = 0; i < item.children.length; ++i) {
        const found = first(item.children[i], matches)
        if (found)
            return found
    }
    return null
}

// The first visible item of the tree, item included, that shows text.
function byText(item, text) {
    return first(item, candidate => candidate.text === text && candidate.visible)
}

// Every visible item of the tree, item included, named objectName, in tree order.
function all(item, objectName, found) {
    found = found || []
    if (item.objectName === objectName && item.visible)
        found.push(item)
    for (let i = 0; i < item.children.length; ++i)
        all(item.children[i], objectName, found)
    return found
}

// The direct children of item named objectName, in order.
function children(item, objectName) {
    const out = []
    for (let i = 0; i < item.children.length; ++i) {
        if (item.children[i].objectName === objectName)
            out.push(item.children[i])
    }
    return out
}
