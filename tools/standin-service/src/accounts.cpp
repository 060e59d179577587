#include "accounts.h"

#include "dictionary.h"
#include "json_util.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace json = boost::json;

namespace standin {

namespace {

// The PBKDF2 iteration count is used both when setting and when checking a password. Changing it
// makes every stored hash fail to verify.
constexpr int kPbkdf2Iterations = 20000;
constexpr int kMaxLookups = 50;
constexpr int kMaxWordbookName = 40;

const QString kInvalidParams = QStringLiteral("INVALID_PARAMS");

// Fills n / 4 random 32-bit words, so n must be a multiple of 4. Every call here passes 8, 12, 16
// or 32.
QByteArray randomBytes(int n)
{
    QByteArray bytes(n, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), n / 4);
    return bytes;
}

// Comparison time must not tell how many leading bytes of a hash matched.
bool constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    // Both hashes are 32-byte PBKDF2 output, so a size mismatch only happens for a user without a
    // password.
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QString normaliseEmail(const QString &email)
{
    return email.trimmed().toLower();
}

// The ids of a wordbook call: an array of texts, at most 800 of them.
std::optional<ActionResult> readIds(const json::object &params, const char *key, QStringList &out)
{
    // Returns nullopt when every id is read, or the failure to send back. The count is checked
    // before any id is read. A non-text id stops the call after earlier ids have already been
    // appended to out.
    const json::value *v = params.if_contains(key);
    if (!v || !v->is_array())
        return ActionResult::fail(kInvalidParams, QStringLiteral("\"%1\" must be an array").arg(QLatin1String(key)));
    if (int(v->get_array().size()) > Accounts::maxIdsPerCall)
        return ActionResult::fail(QStringLiteral("TOO_MANY_IDS"),
                                  QStringLiteral("at most %1 ids per call").arg(Accounts::maxIdsPerCall));
    for (const json::value &id : v->get_array()) {
        if (!id.is_string())
            return ActionResult::fail(kInvalidParams, QStringLiteral("ids must be texts"));
        out.append(toQString(id.get_string()));
    }
    return std::nullopt;
}

} // namespace

// The clock is a stored callable returning milliseconds since the epoch; all expiry and timestamp
// values use this unit.
Accounts::Accounts(const Dictionary *dictionary)
    : m_dictionary(dictionary), m_now([] { return QDateTime::currentMSecsSinceEpoch(); })
{
}

bool Accounts::isValidEmail(const QString &email)
{
    static const QRegularExpression re(QStringLiteral("^[^@\\s]+@[^@\\s.]+(\\.[^@\\s.]+)+$"));
    return re.match(email.trimmed()).hasMatch();
}

bool Accounts::isValidPassword(const QString &password)
{
    // Eight to sixteen characters, each a letter, digit or one of @ . _ - + , #. Untrimmed, so a
    // space anywhere fails.
    static const QRegularExpression re(QStringLiteral("^[0-9A-Za-z@._\\-+,#]{8,16}$"));
    return re.match(password).hasMatch();
}

QString Accounts::newId(const char *prefix)
{
    // The prefix followed by 24 hex digits from 12 random bytes, for example "u" plus 24 hex
    // characters for a user.
    return QLatin1String(prefix) + QString::fromLatin1(randomBytes(12).toHex());
}

Accounts::User &Accounts::newUser(bool anonymous)
{
    // Every new user starts with one unnamed wordbook. The missing name marks it as the default,
    // which removeWordbook refuses to delete.
    User user;
    user.id = newId("u");
    user.anonymous = anonymous;
    Wordbook defaultBook;
    defaultBook.id = newId("wb");
    defaultBook.createdAt = defaultBook.updatedAt = now();
    user.wordbooks.append(defaultBook);
    m_order.append(user.id);
    // The reference points into m_users; a later insertion into the hash may move the element.
    return m_users.insert(user.id, user).value();
}

void Accounts::setPassword(User &user, const QString &password)
{
    // A fresh 16-byte salt on every call, so setting the same password twice gives different
    // hashes.
    user.salt = randomBytes(16);
    user.passwordHash = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(),
                                                          user.salt, kPbkdf2Iterations, 32);
}

bool Accounts::checkPassword(const User &user, const QString &password) const
{
    // Anonymous and WeChat-only users have no hash, so no password ever matches them.
    if (user.passwordHash.isEmpty())
        return false;
    const QByteArray hash = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(),
                                                               user.salt, kPbkdf2Iterations, 32);
    return constantTimeEquals(hash, user.passwordHash);
}

// Both tokens are 64 hex characters. They are stored with absolute expiry times, while the
// response reports the configured lifetimes in milliseconds.
json::object Accounts::issueTokens(const QString &userId)
{
    const QString access = QString::fromLatin1(randomBytes(32).toHex());
    const QString refresh = QString::fromLatin1(randomBytes(32).toHex());
    m_accessTokens.insert(access, {userId, now() + m_accessLifetime});
    m_refreshTokens.insert(refresh, {userId, now() + m_refreshLifetime});
    json::object tokens;
    tokens["access_token"] = toJsonString(access);
    tokens["access_token_expires_in"] = m_accessLifetime;
    tokens["refresh_token"] = toJsonString(refresh);
    tokens["refresh_token_expires_in"] = m_refreshLifetime;
    return tokens;
}

void Accounts::setTokenLifetimes(qint64 accessMs, qint64 refreshMs)
{
    m_accessLifetime = accessMs;
    m_refreshLifetime = refreshMs;
}

void Accounts::revokeAccessTokens()
{
    // Refresh tokens survive, so clients holding one can get a new access token through
    // auth.refreshToken.
    m_accessTokens.clear();
}

QString Accounts::userForAccessToken(const QString &token) const
{
    auto it = m_accessTokens.constFind(token);
    // Unknown, expired or orphaned tokens give an empty id. A token whose expiry equals now()
    // already counts as expired, as does one whose user was deleted.
    if (it == m_accessTokens.cend() || now() >= it->expiresAt || !m_users.contains(it->userId))
        return {};
    return it->userId;
}

Accounts::User *Accounts::userByEmail(const QString &email)
{
    const QString key = normaliseEmail(email);
    // A linear scan over all users. Accounts without an email never match, even when the
    // normalised input is empty.
    for (User &u : m_users) {
        if (!u.email.isEmpty() && u.email == key)
            return &u;
    }
    return nullptr;
}

Accounts::User *Accounts::userByWx(const QString &openId)
{
    for (User &u : m_users) {
        if (!u.wxOpenId.isEmpty() && u.wxOpenId == openId)
            return &u;
    }
    return nullptr;
}

// A caller proves it owns an anonymous account by sending its id and a live refresh token issued
// for that same id. Sign-up uses the account returned here instead of creating a new one, so the
// wordbooks of the anonymous session carry over.
Accounts::User *Accounts::provenAnonymous(const json::object &params)
{
    const std::optional<QString> anonymousId = textParam(params, "anonymousId");
    const std::optional<QString> refresh = textParam(params, "refreshToken");
    if (!anonymousId || !refresh)
        return nullptr;
    auto token = m_refreshTokens.constFind(*refresh);
    if (token == m_refreshTokens.cend() || now() >= token->expiresAt || token->userId != *anonymousId)
        return nullptr;
    auto user = m_users.find(*anonymousId);
    // The account must still be anonymous; once converted it cannot be claimed again this way.
    return user != m_users.end() && user->anonymous ? &*user : nullptr;
}

QString Accounts::createEmailAccount(const QString &email, const QString &password)
{
    // Returns an empty id when the address or password is invalid or the address is already taken.
    // No tokens are issued.
    if (!isValidEmail(email) || !isValidPassword(password) || userByEmail(email))
        return {};
    User &user = newUser(false);
    user.email = normaliseEmail(email);
    setPassword(user, password);
    return user.id;
}

QString Accounts::seedWordbook(const QString &userId, const std::optional<QString> &name,
                               const QList<QPair<QString, qint64>> &words)
{
    auto it = m_users.find(userId);
    if (it == m_users.end())
        return {};
    Wordbook wb;
    wb.id = newId("wb");
    // An empty name gives a second unnamed book, which is treated like the default one. Each word
    // pairs an entry id with its added time in milliseconds.
    wb.name = name;
    wb.createdAt = wb.updatedAt = now();
    wb.words = words;
    it->wordbooks.append(wb);
    return wb.id;
}

void Accounts::setSuspended(const QString &email, bool suspended)
{
    // An unknown address is ignored.
    if (User *u = userByEmail(email))
        u->suspended = suspended;
}

void Accounts::deleteUser(const QString &userId)
{
    m_users.remove(userId);
    m_order.removeAll(userId);
    // Loops over pointers to both token hashes so one loop clears the user's access and refresh
    // tokens. erase returns the next iterator, so the loop never advances past a removed element.
    for (auto *tokens : {&m_accessTokens, &m_refreshTokens}) {
        for (auto it = tokens->begin(); it != tokens->end();)
            it = it->userId == userId ? tokens->erase(it) : std::next(it);
    }
}

void Accounts::recordLookup(const QString &userId, const QString &entryId, const QString &from)
{
    auto it = m_users.find(userId);
    if (it == m_users.end())
        return;
    // Newest first. Once more than kMaxLookups are held, the oldest are dropped from the end.
    it->lookups.prepend({entryId, from, now()});
    while (it->lookups.size() > kMaxLookups)
        it->lookups.removeLast();
}

json::object Accounts::wordbookJson(const Wordbook &wb, bool withWordMap) const
{
    json::object o;
    o["_id"] = toJsonString(wb.id);
    // The default wordbook's missing name is sent as JSON null.
    o["name"] = wb.name ? json::value(toJsonString(*wb.name)) : json::value(nullptr);
    o["createdAt"] = isoTime(wb.createdAt);
    o["updatedAt"] = isoTime(wb.updatedAt);
    json::object wordMap;
    // Without word maps the "wordMap" key is still present, holding an empty object.
    if (withWordMap) {
        for (const auto &[id, addedAt] : wb.words)
            wordMap[toJsonString(id)] = json::object{{"addedAt", isoTime(addedAt)}};
    }
    o["wordMap"] = std::move(wordMap);
    return o;
}

json::array Accounts::wordbooksJson(const User &user, bool withWordMap) const
{
    json::array list;
    for (const Wordbook &wb : user.wordbooks)
        list.push_back(wordbookJson(wb, withWordMap));
    return list;
}

json::object Accounts::meJson(const User &user) const
{
    json::object me;
    me["_id"] = toJsonString(user.id);
    json::array lookups;
    for (const Lookup &l : user.lookups) {
        lookups.push_back(json::object{
            {"deEntryId", toJsonString(l.entryId)}, {"from", toJsonString(l.from)}, {"at", isoTime(l.at)}});
    }
    me["lookups"] = std::move(lookups);
    // Which wordbooks hold each entry; the client reads only the keys.
    json::object wordbookMap;
    for (const Wordbook &wb : user.wordbooks) {
        for (const auto &word : wb.words) {
            // operator[] inserts null for a new entry id; it is replaced by an array before the
            // first wordbook id is added. An entry held by two books ends up with both ids.
            json::value &slot = wordbookMap[toJsonString(word.first)];
            if (!slot.is_array())
                slot = json::array();
            slot.get_array().push_back(toJsonString(wb.id));
        }
    }
    me["wordbookMap"] = std::move(wordbookMap);
    json::object auth;
    // Each sign-in method appears under "auth" only when linked, so an anonymous user gets an
    // empty object.
    if (!user.wxOpenId.isEmpty())
        auth["wx"] = json::object{{"nickname", toJsonString(user.wxNickname)}};
    if (!user.email.isEmpty())
        auth["emailpass"] = json::object{{"email", toJsonString(user.email)}};
    me["auth"] = std::move(auth);
    return me;
}

json::value Accounts::userRecord(const QString &userId) const
{
    auto it = m_users.constFind(userId);
    // Gives JSON null for an unknown user id.
    return it == m_users.cend() ? json::value(nullptr) : json::value(meJson(*it));
}

Accounts::Wordbook *Accounts::findWordbook(User &user, const QString &id)
{
    for (Wordbook &wb : user.wordbooks) {
        if (wb.id == id)
            return &wb;
    }
    return nullptr;
}

std::optional<ActionResult> Accounts::run(const QString &action, const json::object &params,
                                          const std::optional<QString> &bearer)
{
    if (action.startsWith(QLatin1String("auth.")))
        return authAction(action, params);
    if (!action.startsWith(QLatin1String("user.")))
        return std::nullopt;
    // An empty id covers a missing bearer and every rejection in userForAccessToken. Past this
    // check the user exists, so m_users[userId] never inserts.
    const QString userId = bearer ? userForAccessToken(*bearer) : QString();
    if (userId.isEmpty())
        return ActionResult::fail(QStringLiteral("TOKEN_INVALID"), QStringLiteral("access token unknown or expired"));
    return userAction(m_users[userId], action, params);
}

ActionResult Accounts::authAction(const QString &action, const json::object &params)
{
    const auto emailParam = textParam(params, "email");
    const auto passParam = textParam(params, "pass");

    if (action == QLatin1String("auth.signInAnonymously")) {
        // A known anonymous id is reused, so the same session keeps its account and wordbooks. An
        // unknown or no longer anonymous id gets a fresh anonymous user.
        User *user = nullptr;
        if (const auto id = textParam(params, "anonymousId")) {
            auto it = m_users.find(*id);
            if (it != m_users.end() && it->anonymous)
                user = &*it;
        }
        if (!user)
            user = &newUser(true);
        json::object data;
        data["uuid"] = toJsonString(user->id);
        // The response merges "uuid" with the token fields from issueTokens.
        for (auto &kv : issueTokens(user->id))
            data[kv.key()] = kv.value();
        return ActionResult::ok(std::move(data));
    }
    if (action == QLatin1String("auth.refreshToken")) {
        const auto refresh = textParam(params, "refreshToken");
        // When a token is found, refresh held a value, so dereferencing it later is valid.
        auto token = refresh ? m_refreshTokens.constFind(*refresh) : m_refreshTokens.cend();
        if (token == m_refreshTokens.cend() || now() >= token->expiresAt || !m_users.contains(token->userId))
            return ActionResult::fail(QStringLiteral("REFRESH_TOKEN_INVALID"), QStringLiteral("refresh token unknown or expired"));
        const User &user = m_users[token->userId];
        // The anonymous id is checked only for anonymous users; for other accounts any anonymousId
        // is ignored.
        if (const auto id = textParam(params, "anonymousId"); id && user.anonymous && *id != user.id)
            return ActionResult::fail(QStringLiteral("REFRESH_TOKEN_INVALID"), QStringLiteral("anonymous id does not match"));
        // The refresh token stays; only a new access token is issued.
        const QString access = QString::fromLatin1(randomBytes(32).toHex());
        m_accessTokens.insert(access, {user.id, now() + m_accessLifetime});
        json::object data;
        data["access_token"] = toJsonString(access);
        data["access_token_expires_in"] = m_accessLifetime;
        data["refresh_token"] = toJsonString(*refresh);
        // Reports the remaining lifetime of the refresh token, not the configured full lifetime.
        data["refresh_token_expires_in"] = token->expiresAt - now();
        return ActionResult::ok(std::move(data));
    }
    if (action == QLatin1String("auth.signinEmailPassword")) {
        if (!emailParam || !passParam)
            return ActionResult::fail(kInvalidParams, QStringLiteral("email and pass are required"));
        User *user = userByEmail(*emailParam);
        // An unknown address and a wrong password give the same error. Suspension is only reported
        // after the password matched.
        if (!user || !checkPassword(*user, *passParam))
            return ActionResult::fail(QStringLiteral("INVALID_USER_PASS"), QStringLiteral("e-mail or password invalid"));
        if (user->suspended)
            return ActionResult::fail(QStringLiteral("INVALID_USER"), QStringLiteral("account suspended"));
        return ActionResult::ok(issueTokens(user->id));
    }
    if (action == QLatin1String("auth.signupEmailPassword")) {
        // Validation comes before the uniqueness check, so a malformed address is reported as
        // INVALID_PARAMS even when it is taken.
        if (!emailParam || !passParam || !isValidEmail(*emailParam) || !isValidPassword(*passParam))
            return ActionResult::fail(kInvalidParams, QStringLiteral("a valid e-mail address and password are required"));
        if (userByEmail(*emailParam))
            return ActionResult::fail(QStringLiteral("EMAIL_TAKEN"), QStringLiteral("e-mail address taken"));
        // With a proven anonymous account, that account turns into the email account and keeps its
        // id and wordbooks; otherwise a new non-anonymous user is created.
        User *user = provenAnonymous(params);
        if (!user)
            user = &newUser(false);
        user->anonymous = false;
        user->email = normaliseEmail(*emailParam);
        setPassword(*user, *passParam);
        return ActionResult::ok(issueTokens(user->id));
    }
    if (action == QLatin1String("auth.signinSignupWithWX")) {
        const auto code = textParam(params, "code");
        if (!code || code->isEmpty())
            return ActionResult::fail(kInvalidParams, QStringLiteral("code is required"));
        // Here the authorisation code stands for the WeChat identity itself.
        const QString openId = QStringLiteral("wx_") + *code;
        // A known WeChat identity signs in as it is, unless suspended. A new one takes over a
        // proven anonymous account or a new user and gets a nickname ending in the last four
        // characters of the code.
        User *user = userByWx(openId);
        if (user && user->suspended)
            return ActionResult::fail(QStringLiteral("INVALID_USER"), QStringLiteral("account suspended"));
        if (!user) {
            user = provenAnonymous(params);
            if (!user)
                user = &newUser(false);
            user->anonymous = false;
            user->wxOpenId = openId;
            user->wxNickname = QStringLiteral("微信用户") + code->right(4);
        }
        return ActionResult::ok(issueTokens(user->id));
    }
    if (action == QLatin1String("auth.checkEmail")) {
        if (!emailParam)
            return ActionResult::fail(kInvalidParams, QStringLiteral("email is required"));
        // Answers only whether an account with the normalised address exists.
        return ActionResult::ok(json::object{{"exists", userByEmail(*emailParam) != nullptr}});
    }
    if (action == QLatin1String("auth.forgotPass")) {
        if (!emailParam)
            return ActionResult::fail(kInvalidParams, QStringLiteral("email is required"));
        User *user = userByEmail(*emailParam);
        if (!user)
            return ActionResult::fail(QStringLiteral("NO_USER_FOUND"), QStringLiteral("no account with this address"));
        if (user->suspended)
            return ActionResult::fail(QStringLiteral("INVALID_USER"), QStringLiteral("account suspended"));
        // The reset mail goes to the stored, normalised address with a 16-hex-digit random code.
        m_outbox.append({user->email, QStringLiteral("Reset your password"),
                         QStringLiteral("Reset code: %1").arg(QString::fromLatin1(randomBytes(8).toHex()))});
        return ActionResult::ok(json::object{{"result", "QUEUED"}});
    }
    return ActionResult::fail(QStringLiteral("ACTION_NOT_FOUND"), QStringLiteral("unknown action ") + action);
}

ActionResult Accounts::userAction(User &user, const QString &action, const json::object &params)
{
    // All "user.wordbook." actions go to wordbookAction before any other user action is tried.
    if (action.startsWith(QLatin1String("user.wordbook.")))
        return wordbookAction(user, action, params);

    if (action == QLatin1String("user.selfWithoutWordbookMap"))
        return ActionResult::ok(json::object{{"user", meJson(user)}, {"settings", m_dictionary->settings()}});
    if (action == QLatin1String("user.recordLookup")) {
        const auto id = textParam(params, "deEntryId");
        if (!id)
            return ActionResult::fail(kInvalidParams, QStringLiteral("deEntryId is required"));
        // Only entries the dictionary knows are recorded; "from" is optional and defaults to
        // empty.
        if (!m_dictionary->entryById(*id))
            return ActionResult::fail(QStringLiteral("WORD_NOT_FOUND"), QStringLiteral("no entry ") + *id);
        recordLookup(user.id, *id, textParam(params, "from").value_or(QString()));
        return ActionResult::ok(json::object{{"user", meJson(user)}});
    }
    if (action == QLatin1String("user.linkEmail")) {
        const auto email = textParam(params, "email");
        const auto pass = textParam(params, "pass");
        // Linking is refused once any address is linked. On success an anonymous user stops being
        // anonymous.
        if (!user.email.isEmpty())
            return ActionResult::fail(QStringLiteral("EMAIL_ALREADY_LINKED"), QStringLiteral("an address is linked already"));
        if (!email || !pass || !isValidEmail(*email) || !isValidPassword(*pass))
            return ActionResult::fail(kInvalidParams, QStringLiteral("a valid e-mail address and password are required"));
        if (userByEmail(*email))
            return ActionResult::fail(QStringLiteral("EMAIL_TAKEN"), QStringLiteral("e-mail address taken"));
        user.anonymous = false;
        user.email = normaliseEmail(*email);
        setPassword(user, *pass);
        return ActionResult::ok(json::object{{"user", meJson(user)}});
    }
    if (action == QLatin1String("user.updateEmail")) {
        const auto email = textParam(params, "email");
        if (user.email.isEmpty())
            return ActionResult::fail(QStringLiteral("NO_EMAIL_LINKED"), QStringLiteral("no address to update"));
        if (!email || !isValidEmail(*email))
            return ActionResult::fail(kInvalidParams, QStringLiteral("a valid e-mail address is required"));
        // The caller's own account does not count as taken, so changing only the case of the
        // current address is accepted.
        if (User *other = userByEmail(*email); other && other->id != user.id)
            return ActionResult::fail(QStringLiteral("EMAIL_TAKEN"), QStringLiteral("e-mail address taken"));
        user.email = normaliseEmail(*email);
        return ActionResult::ok(json::object{{"user", meJson(user)}});
    }
    if (action == QLatin1String("user.deleteUser")) {
        // deleteUser removes the record that user refers to, so nothing below reads user again.
        deleteUser(user.id);
        return ActionResult::ok(json::object{{"result", "DELETED"}});
    }
    if (action == QLatin1String("user.contact")) {
        const auto text = textParam(params, "text");
        if (!text || text->trimmed().isEmpty())
            return ActionResult::fail(kInvalidParams, QStringLiteral("text is required"));
        // Contact messages go to the fixed recipient "support", with the sender's user id in the
        // subject.
        m_outbox.append({QStringLiteral("support"), QStringLiteral("Message from ") + user.id, *text});
        return ActionResult::ok(json::object{{"result", "QUEUED"}});
    }
    if (action == QLatin1String("user.exportWordbook")) {
        const auto email = textParam(params, "email");
        const auto wordbookId = textParam(params, "wordbookId");
        if (!email || !wordbookId)
            return ActionResult::fail(kInvalidParams, QStringLiteral("email and wordbookId are required"));
        const Wordbook *wb = findWordbook(user, *wordbookId);
        if (!wb)
            return ActionResult::fail(QStringLiteral("WORDBOOK_NOT_FOUND"), QStringLiteral("no such wordbook"));
        User *recipient = userByEmail(*email);
        if (!recipient)
            return ActionResult::fail(QStringLiteral("NO_USER_FOUND"), QStringLiteral("no account with this address"));
        // Either side being suspended refuses the export.
        if (recipient->suspended || user.suspended)
            return ActionResult::fail(QStringLiteral("INVALID_USER"), QStringLiteral("account suspended"));
        QStringList lines;
        for (const auto &word : wb->words) {
            // Each line is the entry's "w" text, or the raw id when the dictionary does not know
            // the entry.
            const json::object *entry = m_dictionary->entryById(word.first);
            lines.append(entry ? toQString(entry->at("w").get_string()) : word.first);
        }
        m_outbox.append({recipient->email, QStringLiteral("Your wordbook"), lines.join(QLatin1Char('\n'))});
        return ActionResult::ok(json::object{{"result", "QUEUED"}});
    }
    return ActionResult::fail(QStringLiteral("ACTION_NOT_FOUND"), QStringLiteral("unknown action ") + action);
}

ActionResult Accounts::wordbookAction(User &user, const QString &action, const json::object &params)
{
    // Trims the name and accepts 1 to kMaxWordbookName characters. "  " and a missing name both
    // give nullopt.
    const auto readName = [](const std::optional<QString> &raw) -> std::optional<QString> {
        if (!raw)
            return std::nullopt;
        const QString name = raw->trimmed();
        if (name.isEmpty() || name.size() > kMaxWordbookName)
            return std::nullopt;
        return name;
    };
    const auto notFound = [] {
        return ActionResult::fail(QStringLiteral("WORDBOOK_NOT_FOUND"), QStringLiteral("no such wordbook"));
    };

    if (action == QLatin1String("user.wordbook.fetchWordbooks")) {
        const json::value *with = params.if_contains("withWordMap");
        // Word maps are included unless "withWordMap" is present as a boolean false; a missing
        // flag or a non-boolean value keeps them.
        return ActionResult::ok(json::object{{"wordbooks", wordbooksJson(user, !with || !with->is_bool() || with->get_bool())}});
    }
    if (action == QLatin1String("user.wordbook.createWordbook")) {
        const auto name = readName(textParam(params, "name"));
        if (!name)
            return ActionResult::fail(kInvalidParams, QStringLiteral("a name of 1 to %1 letters is required").arg(kMaxWordbookName));
        // Duplicate names are accepted. The reply carries the user's whole list rather than the
        // new book alone.
        Wordbook wb;
        wb.id = newId("wb");
        wb.name = *name;
        wb.createdAt = wb.updatedAt = now();
        user.wordbooks.append(wb);
        return ActionResult::ok(json::object{{"wordbooks", wordbooksJson(user)}});
    }
    if (action == QLatin1String("user.wordbook.renameWordbook")) {
        Wordbook *wb = findWordbook(user, textParam(params, "wordbookId").value_or(QString()));
        if (!wb)
            return notFound();
        const auto name = readName(textParam(params, "newName"));
        if (!name)
            return ActionResult::fail(kInvalidParams, QStringLiteral("a name of 1 to %1 letters is required").arg(kMaxWordbookName));
        wb->name = *name;
        wb->updatedAt = now();
        return ActionResult::ok(json::object{{"wordbook", wordbookJson(*wb)}});
    }
    if (action == QLatin1String("user.wordbook.removeWordbook")) {
        Wordbook *wb = findWordbook(user, textParam(params, "wordbookId").value_or(QString()));
        if (!wb)
            return notFound();
        if (!wb->name)
            return ActionResult::fail(QStringLiteral("CANNOT_REMOVE_DEFAULT_WORDBOOK"), QStringLiteral("the default wordbook stays"));
        // The id is copied first because wb points into the list that removeIf changes.
        const QString id = wb->id;
        user.wordbooks.removeIf([&](const Wordbook &w) { return w.id == id; });
        return ActionResult::ok(json::object{{"wordbooks", wordbooksJson(user)}});
    }
    if (action == QLatin1String("user.wordbook.addWordToWordbook")) {
        Wordbook *wb = findWordbook(user, textParam(params, "wordbookToId").value_or(QString()));
        if (!wb)
            return notFound();
        const auto wordId = textParam(params, "wordId");
        if (!wordId || !m_dictionary->entryById(*wordId))
            return ActionResult::fail(QStringLiteral("WORD_NOT_FOUND"), QStringLiteral("no such entry"));
        // Adding an entry that is already present keeps its original added time, but the book's
        // updatedAt still moves forward.
        const bool present = std::any_of(wb->words.cbegin(), wb->words.cend(),
                                         [&](const auto &w) { return w.first == *wordId; });
        if (!present)
            wb->words.append({*wordId, now()});
        wb->updatedAt = now();
        return ActionResult::ok(json::object{{"wordbook", wordbookJson(*wb)}});
    }
    if (action == QLatin1String("user.wordbook.removeWordsFromWordbook")) {
        QStringList ids;
        // The id list is validated before the wordbook is looked up, so a bad list is reported
        // even for an unknown book. Ids not in the book are ignored.
        if (auto bad = readIds(params, "wordIds", ids))
            return *bad;
        Wordbook *wb = findWordbook(user, textParam(params, "wordbookFromId").value_or(QString()));
        if (!wb)
            return notFound();
        wb->words.removeIf([&](const auto &w) { return ids.contains(w.first); });
        wb->updatedAt = now();
        return ActionResult::ok(json::object{{"wordbook", wordbookJson(*wb)}});
    }
    if (action == QLatin1String("user.wordbook.moveWordsToWordbook")) {
        QStringList ids;
        if (auto bad = readIds(params, "wordIds", ids))
            return *bad;
        Wordbook *from = findWordbook(user, textParam(params, "wordbookFromId").value_or(QString()));
        Wordbook *to = findWordbook(user, textParam(params, "wordbookToId").value_or(QString()));
        if (!from || !to)
            return notFound();
        // Moving within one book changes nothing, not even updatedAt, and still succeeds.
        if (from != to) {
            QList<QPair<QString, qint64>> moving;
            from->words.removeIf([&](const auto &w) {
                if (!ids.contains(w.first))
                    return false;
                moving.append(w);
                return true;
            });
            // Moved words keep their added time. A word the target already holds keeps the
            // target's copy, and the source's copy is dropped.
            for (const auto &w : moving) {
                const bool present = std::any_of(to->words.cbegin(), to->words.cend(),
                                                 [&](const auto &t) { return t.first == w.first; });
                if (!present)
                    to->words.append(w);
            }
            from->updatedAt = to->updatedAt = now();
        }
        return ActionResult::ok(json::object{{"wordbooks", wordbooksJson(user)}});
    }
    return ActionResult::fail(QStringLiteral("ACTION_NOT_FOUND"), QStringLiteral("unknown action ") + action);
}

} // namespace standin
