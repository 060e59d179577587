#pragma once
// Our own check of e-mail address syntax (RFC 5321/5322 addr-spec): a dot-atom or quoted local
// part, "@", and a domain of host-name labels or an address literal in brackets.
#include <QString>

namespace EmailSyntax {

struct Options
{
    // A domain without a dot (a top-level name alone) is refused.
    bool requireTopLevelDomain = false;
    // Characters above U+00FF count as letters in the local part and the domain.
    bool allowInternational = false;
};

bool isValid(const QString &address, Options options = {});

} // namespace EmailSyntax
