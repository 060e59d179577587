/*
 * Gives the labels and the order of a text field's selection menu entries; select-all comes from
 * the message catalog, and copy, cut and paste from built-in Chinese, German or English words.
 */
#include "common/widgets/inputs/edit_menu_texts.h"

#include "i18n/localization.h"
#include "i18n/s.h"

QString EditMenuTexts::label(const QString &action)
{
    if (action == u"selectAll")
        return S::current().select_all();
    // Any language other than zh or de gets the English word.
    const QString language = Localization::instance().language();
    const bool zh = language == u"zh";
    const bool de = language == u"de";
    if (action == u"copy")
        return zh ? QStringLiteral("复制") : de ? QStringLiteral("Kopieren") : QStringLiteral("Copy");
    if (action == u"cut")
        return zh ? QStringLiteral("剪切") : de ? QStringLiteral("Ausschneiden") : QStringLiteral("Cut");
    if (action == u"paste")
        return zh ? QStringLiteral("粘贴") : de ? QStringLiteral("Einfügen") : QStringLiteral("Paste");
    // An unknown action comes back unchanged as its own label.
    return action;
}

QStringList EditMenuTexts::actionsFor(bool editable)
{
    if (editable)
        return {QStringLiteral("copy"), QStringLiteral("cut"), QStringLiteral("paste"), QStringLiteral("selectAll")};
    return {QStringLiteral("copy"), QStringLiteral("selectAll")};
}
