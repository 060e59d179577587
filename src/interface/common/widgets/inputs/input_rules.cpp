/*
 * Applies the shared address and password checks.
 */
#include "common/widgets/inputs/input_rules.h"

#include "platform/email_syntax.h"

bool InputRules::isEmailValid(const QString &email)
{
    return EmailSyntax::isValid(email, {.requireTopLevelDomain = true, .allowInternational = true});
}

bool InputRules::isPasswordValid(const QString &password)
{
    const qsizetype length = password.size();
    // Seven units or fewer fail at once; the upper bound is tested only after every character
    // passes.
    if (length <= 7)
        return false;
    static const QString signs = QStringLiteral("@._-+,#");
    // Lower-casing lets capitals pass the a to z test.
    for (const QChar c : password.toLower()) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || signs.contains(c)))
            return false;
    }
    return length <= 16;
}
