/*
 * Checks address syntax in layers. isValid splits at the last "@" and limits the local part to 64
 * code units, accepting a dot-atom or a quoted string. It then accepts the domain as a bracketed
 * address literal or as dot-separated host labels. The Options reach every character test:
 * allowInternational admits UTF-16 code units above U+00FF, so a surrogate pair passes as two such
 * units, and requireTopLevelDomain demands two labels at least.
 */
#include "platform/email_syntax.h"

#include <QHostAddress>

namespace {

constexpr qsizetype kMaxLocalLength = 64;
constexpr qsizetype kMaxDomainLength = 255;
constexpr qsizetype kMaxLabelLength = 63;

bool isAsciiLetterOrDigit(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool isInternational(char16_t c, const EmailSyntax::Options &options)
{
    // Only code units above U+00FF count, so a Latin-1 letter such as é is still refused.
    return options.allowInternational && c > 0xFF;
}

// RFC 5322 atext.
bool isAtomChar(char16_t c, const EmailSyntax::Options &options)
{
    static const QString specials = QStringLiteral("!#$%&'*+-/=?^_`{|}~");
    return isAsciiLetterOrDigit(c) || specials.contains(QChar(c)) || isInternational(c, options);
}

bool isDotAtom(QStringView text, const EmailSyntax::Options &options)
{
    // An empty text, a dot at either end and doubled dots all fail: "a.b" passes, ".a" and "a..b"
    // do not.
    if (text.isEmpty() || text.startsWith(u'.') || text.endsWith(u'.') || text.contains(u".."))
        return false;
    for (const QChar c : text) {
        if (c != u'.' && !isAtomChar(c.unicode(), options))
            return false;
    }
    return true;
}

// A quoted string: printable ASCII (and international characters), with backslash escapes.
bool isQuotedString(QStringView text, const EmailSyntax::Options &options)
{
    if (text.size() < 2 || !text.startsWith(u'"') || !text.endsWith(u'"'))
        return false;
    const QStringView inner = text.mid(1, text.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const char16_t c = inner.at(i).unicode();
        // A backslash needs one more character, printable or international; a lone trailing
        // backslash fails.
        if (c == u'\\') {
            if (++i >= inner.size())
                return false;
            const char16_t escaped = inner.at(i).unicode();
            if ((escaped < 0x20 || escaped > 0x7E) && !isInternational(escaped, options))
                return false;
        } else if (c == u'"') {
            return false;
        } else if ((c < 0x20 || c > 0x7E) && !isInternational(c, options)) {
            return false;
        }
    }
    return true;
}

bool isLabel(QStringView label, const EmailSyntax::Options &options)
{
    // Each label has 1 to 63 characters of letters, digits and hyphens, with no hyphen at either
    // end.
    if (label.isEmpty() || label.size() > kMaxLabelLength || label.startsWith(u'-') || label.endsWith(u'-'))
        return false;
    for (const QChar c : label) {
        if (c != u'-' && !isAsciiLetterOrDigit(c.unicode()) && !isInternational(c.unicode(), options))
            return false;
    }
    return true;
}

bool isAddressLiteral(QStringView domain)
{
    if (domain.size() < 3 || !domain.startsWith(u'[') || !domain.endsWith(u']'))
        return false;
    const QStringView inner = domain.mid(1, domain.size() - 2);
    // The IPv6 tag matches in any case; the text after it must parse as an IPv6 address.
    if (inner.startsWith(QLatin1String("IPv6:"), Qt::CaseInsensitive)) {
        const QHostAddress address(inner.mid(5).toString());
        return address.protocol() == QAbstractSocket::IPv6Protocol;
    }
    // Dotted IPv4 only: QHostAddress would also take shortened forms such as "1.2".
    const auto parts = inner.split(u'.');
    if (parts.size() != 4)
        return false;
    for (const QStringView part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return false;
        bool ok = false;
        const int value = part.toInt(&ok);
        if (!ok || value > 255 || (part.size() > 1 && part.startsWith(u'0')))
            return false;
    }
    return true;
}

bool isDomain(QStringView domain, const EmailSyntax::Options &options)
{
    // Literals are tried first, so a bracketed domain skips the length and label checks.
    if (isAddressLiteral(domain))
        return true;
    if (domain.isEmpty() || domain.size() > kMaxDomainLength)
        return false;
    const auto labels = domain.split(u'.');
    // Without the option, a single label such as "localhost" is accepted.
    if (options.requireTopLevelDomain && labels.size() < 2)
        return false;
    for (const QStringView label : labels) {
        if (!isLabel(label, options))
            return false;
    }
    // A top-level name is never all digits.
    const QStringView top = labels.last();
    // "example.123" is refused, while "example.c0m" is accepted.
    return !std::all_of(top.begin(), top.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

bool EmailSyntax::isValid(const QString &address, Options options)
{
    // The last "@" separates: a quoted local part may itself contain one.
    const qsizetype at = address.lastIndexOf(u'@');
    // at <= 0 rejects a missing "@" (index -1) or an empty local part; the last index rejects an
    // empty domain.
    if (at <= 0 || at == address.size() - 1)
        return false;
    const QStringView local = QStringView(address).left(at);
    const QStringView domain = QStringView(address).mid(at + 1);
    if (local.size() > kMaxLocalLength)
        return false;
    return (isDotAtom(local, options) || isQuotedString(local, options)) && isDomain(domain, options);
}
