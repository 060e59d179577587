// The contrast ratio of a text colour (its alpha laid over the background) on an opaque
// background, as the accessibility guidelines define it. Import it by its path relative to the
// test file.
.pragma library

function channel(c) {
    return c <= 0.03928 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4)
}

function luminance(r, g, b) {
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)
}

function ratio(text, background) {
    const a = text.a
    const over = c => c(text) * a + c(background) * (1 - a)
    const l1 = luminance(over(c => c.r), over(c => c.g), over(c => c.b))
    const l2 = luminance(background.r, background.g, background.b)
    return (Math.max(l1, l2) + 0.05) / (Math.min(l1, l2) + 0.05)
}
