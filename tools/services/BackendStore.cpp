// The backend stand-in's accounts in SQLite, passwords as salted PBKDF2 hashes computed outside the
// store's lock.
#include "tools/services/BackendStore.h"

#include <openssl/evp.h>

#include <chrono>
#include <stdexcept>

#include "platform/crypto/CryptoRandom.h"
#include "platform/crypto/SecureMemory.h"
#include "platform/crypto/Sha256.h"
#include "tools/services/SqliteStatement.h"

namespace scrivora {

namespace {

// Keeps accounts, device links, tickets, user data, title data, mails and contact confirmations
// behind one SQLite connection. The public database calls take the store's mutex, then prepare,
// bind and step a statement. AccountWhere does the shared account lookup and expects its caller to
// hold that mutex, which must not be locked twice by one thread. Password hashing runs with the
// mutex released: SignUp hashes before it locks, and CheckPassword locks once to read the salt and
// again through ByMaster. Tickets and contact tokens are stored only as digests, so a later check
// hashes what is presented and looks that up.
std::int64_t SystemMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Writes two lower-case digits per byte, high half first, so 0x3F becomes "3f" and the text is
// twice as long as the input.
std::string Hex(const std::uint8_t* data, std::size_t size) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        out.push_back(kHex[data[i] >> 4]);
        out.push_back(kHex[data[i] & 0x0F]);
    }
    return out;
}

// The argument counts random bytes, not digits: RandomHex(8) gives 16 characters. Callers must
// handle nullopt, which means that no random bytes were to be had.
std::optional<std::string> RandomHex(std::size_t bytes) {
    const auto random = platform::RandomBytes(bytes);
    if (!random) return std::nullopt;
    return Hex(random->data(), random->size());
}

// The salt goes in as its hex text, not as decoded bytes, and SignUp and CheckPassword must both
// pass it that way. The iteration count is not stored with the account, so changing
// kPbkdf2Iterations makes the hashes already in the database stop matching. The result has 64 hex
// digits, or is empty when the derivation fails.
std::string HashPassword(const std::string& password, const std::string& salt) {
    std::uint8_t out[32];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          BackendStore::kPbkdf2Iterations, EVP_sha256(), sizeof out, out) != 1) {
        return {};
    }
    return Hex(out, sizeof out);
}

// Hashes the text exactly as given, so a change of letter case gives another digest. Contact
// confirmation tokens go through here too.
std::string TicketDigest(const std::string& ticket) {
    const auto digest = platform::Sha256::Hash(ticket);
    return Hex(digest.data(), digest.size());
}

// Meant for hex text: only a to f are changed, so digits and letters beyond f stay as they are.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The column order is a contract with AccountWhere, which reads the columns by index into
// BackendAccount's fields. The trailing blank separates the table name from the WHERE clause that
// gets appended.
constexpr const char* kAccountColumns =
    "SELECT master_id, title_id, email, display_name, contact_email, banned, created_ms FROM accounts ";

}  // namespace

// An empty clock falls back to the system time. The constructor either leaves an open database
// with all its tables or throws; the destructor does not run after a throw, so each failure path
// closes the handle itself.
BackendStore::BackendStore(const std::string& path, Clock now) : now_(now ? std::move(now) : Clock(SystemMs)) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite may hand back a handle even when opening fails. It carries the error text, so the
        // message is copied before the handle is closed; without a handle there was no memory for
        // one.
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open the backend database " + path + ": " + why);
    }
    ConfigureConnection(db_);
    // The chain stops at the first statement that fails, which keeps sqlite3_errmsg below about
    // that statement. IF NOT EXISTS lets an existing database be opened again but leaves its
    // tables untouched, so a column added here would not appear in a file created earlier.
    const bool ok =
        Exec(
            "CREATE TABLE IF NOT EXISTS accounts (master_id TEXT PRIMARY KEY, title_id TEXT NOT NULL UNIQUE, "
            "email TEXT NOT NULL UNIQUE, salt TEXT NOT NULL, hash TEXT NOT NULL, display_name TEXT NOT NULL, "
            "contact_email TEXT NOT NULL, banned INTEGER NOT NULL, created_ms INTEGER NOT NULL, "
            "data_version INTEGER NOT NULL);") &&
        Exec("CREATE TABLE IF NOT EXISTS device_links (device_id TEXT PRIMARY KEY, master_id TEXT NOT NULL);") &&
        Exec("CREATE TABLE IF NOT EXISTS backend_tickets (digest TEXT PRIMARY KEY, master_id TEXT NOT NULL);") &&
        Exec(
            "CREATE TABLE IF NOT EXISTS user_data (master_id TEXT NOT NULL, read_only INTEGER NOT NULL, key TEXT NOT "
            "NULL, value TEXT NOT NULL, updated_ms INTEGER NOT NULL, PRIMARY KEY (master_id, read_only, key));") &&
        Exec("CREATE TABLE IF NOT EXISTS title_data (key TEXT PRIMARY KEY, value TEXT NOT NULL);") &&
        Exec(
            "CREATE TABLE IF NOT EXISTS mail_outbox (id INTEGER PRIMARY KEY, recipient TEXT NOT NULL, subject TEXT NOT "
            "NULL, queued_ms INTEGER NOT NULL);") &&
        Exec(
            "CREATE TABLE IF NOT EXISTS contact_confirmations (digest TEXT PRIMARY KEY, master_id TEXT NOT NULL, "
            "email TEXT NOT NULL);") &&
        Exec(
            "CREATE TABLE IF NOT EXISTS confirmed_contacts (master_id TEXT NOT NULL, email TEXT NOT NULL, PRIMARY KEY "
            "(master_id, email));");
    if (!ok) {
        // Copied first, because the text belongs to the connection that is closed on the next
        // line.
        const std::string why = sqlite3_errmsg(db_);
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot set up the backend database " + path + ": " + why);
    }
}

BackendStore::~BackendStore() { sqlite3_close(db_); }

bool BackendStore::Exec(const char* sql) const {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The caller must hold mutex_. The where text is pasted into the SQL, so it has to be a fixed
// clause with one ?1 placeholder; outside values come in through the bound parameter only. A
// statement that cannot be prepared and a search without a match both give nullopt.
std::optional<BackendAccount> BackendStore::AccountWhere(const char* where, const std::string& value) const {
    Statement select(db_, (std::string(kAccountColumns) + where).c_str());
    if (!select) return std::nullopt;
    select.Bind(1, value);
    if (select.Step() != SQLITE_ROW) return std::nullopt;
    // The indexes follow kAccountColumns; banned is stored as 0 or 1 and turned back into a bool.
    return BackendAccount{select.Text(0), select.Text(1),     select.Text(2), select.Text(3),
                          select.Text(4), select.Int(5) != 0, select.Int(6)};
}

BackendStore::SignUpResult BackendStore::SignUp(const std::string& email, const std::string& password,
                                                BackendAccount& account) {
    // The ids and the salt are drawn before the lock as well. Eight bytes give ids of 16 digits
    // and sixteen bytes give a salt of 32.
    const auto master = RandomHex(8);
    const auto title = RandomHex(8);
    const auto salt = RandomHex(16);
    if (!master || !title || !salt) return SignUpResult::Failed;
    // The key stretching takes tens of milliseconds: never while the store is locked.
    const std::string hash = HashPassword(password, *salt);
    // An empty hash means the derivation failed. Refusing it here keeps accounts without a usable
    // hash out of the table, which CheckPassword's comparison builds on.
    if (hash.empty()) return SignUpResult::Failed;
    std::lock_guard lock(mutex_);
    // Checked under the same lock as the insert, so two threads signing up one address through
    // this store get Created and MailTaken. AccountWhere is used because ByEmail would lock the
    // mutex again. A row that still collides with a UNIQUE column makes the insert fail and is
    // reported as Failed.
    if (AccountWhere("WHERE email = ?1;", email)) return SignUpResult::MailTaken;
    Statement insert(
        db_,
        "INSERT INTO accounts (master_id, title_id, email, salt, hash, display_name, contact_email, banned, "
        "created_ms, data_version) VALUES (?1, ?2, ?3, ?4, ?5, '', '', 0, ?6, 0);");
    if (!insert) return SignUpResult::Failed;
    // Filled before the insert runs, so the caller should use it only when the result is Created.
    // The ids are stored in upper case, and the lookups by id compare the text exactly.
    account = BackendAccount{Upper(*master), Upper(*title), email, "", "", false, now_()};
    insert.Bind(1, account.masterId);
    insert.Bind(2, account.titleId);
    insert.Bind(3, email);
    insert.Bind(4, *salt);
    insert.Bind(5, hash);
    insert.Bind(6, account.createdMs);
    return insert.Step() == SQLITE_DONE ? SignUpResult::Created : SignUpResult::Failed;
}

BackendStore::CredentialResult BackendStore::CheckPassword(const std::string& email, const std::string& password,
                                                           BackendAccount& account) const {
    std::string salt, stored, masterId;
    {
        // The lock covers only the read; the three values are copied out so that the hashing below
        // needs neither the statement nor the mutex.
        std::lock_guard lock(mutex_);
        Statement select(db_, "SELECT salt, hash, master_id FROM accounts WHERE email = ?1;");
        // A failed prepare is reported as NoAccount too, so that result does not prove that the
        // address is unknown.
        if (!select) return CredentialResult::NoAccount;
        select.Bind(1, email);
        if (select.Step() != SQLITE_ROW) return CredentialResult::NoAccount;
        salt = select.Text(0);
        stored = select.Text(1);
        masterId = select.Text(2);
    }
    // Outside the lock: a flood of logins must not hold up every ticket check.
    const std::string hash = HashPassword(password, salt);
    // The lengths are compared first. If the derivation failed, the hash is empty and cannot match
    // a stored one of 64 digits, so the login ends as WrongPassword.
    if (hash.size() != stored.size() ||
        !platform::ConstantTimeEqual(std::span(reinterpret_cast<const std::uint8_t*>(hash.data()), hash.size()),
                                     std::span(reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size()))) {
        return CredentialResult::WrongPassword;
    }
    // Read afresh because the lock was free during the hashing: a ban or a new display name set
    // meanwhile shows in the returned account. ByMaster takes the lock itself, which works only
    // because the scope above has ended.
    auto found = ByMaster(masterId);
    if (!found) return CredentialResult::NoAccount;
    account = *found;
    return CredentialResult::Ok;
}

std::optional<BackendAccount> BackendStore::ByMaster(const std::string& masterId) const {
    std::lock_guard lock(mutex_);
    return AccountWhere("WHERE master_id = ?1;", masterId);
}

std::optional<BackendAccount> BackendStore::ByDevice(const std::string& deviceId) const {
    std::lock_guard lock(mutex_);
    // For a device without a link the subquery yields NULL, which equals nothing, so no account is
    // found.
    return AccountWhere("WHERE master_id = (SELECT master_id FROM device_links WHERE device_id = ?1);", deviceId);
}

std::optional<BackendAccount> BackendStore::ByDisplayName(const std::string& name) const {
    std::lock_guard lock(mutex_);
    // New accounts start with an empty display name, so searching for one would return some
    // arbitrary unnamed account.
    if (name.empty()) return std::nullopt;
    // NOCASE folds ASCII letters only: "Anna" finds "anna", while letters outside ASCII must match
    // exactly. Names are not unique in the table, and one matching row is returned.
    return AccountWhere("WHERE display_name = ?1 COLLATE NOCASE;", name);
}

// A device points to one account at most, while an account may have many devices. With force an
// existing link moves to the new account; without it the primary key rejects the second insert and
// the call returns false, even if the link already names the same account.
bool BackendStore::LinkDevice(const std::string& deviceId, const std::string& masterId, bool force) {
    std::lock_guard lock(mutex_);
    Statement link(db_, force ? "INSERT INTO device_links (device_id, master_id) VALUES (?1, ?2) "
                                "ON CONFLICT(device_id) DO UPDATE SET master_id = excluded.master_id;"
                              : "INSERT INTO device_links (device_id, master_id) VALUES (?1, ?2);");
    if (!link) return false;
    link.Bind(1, deviceId);
    link.Bind(2, masterId);
    return link.Step() == SQLITE_DONE;
}

bool BackendStore::UnlinkDevices(const std::string& masterId) {
    std::lock_guard lock(mutex_);
    Statement unlink(db_, "DELETE FROM device_links WHERE master_id = ?1;");
    if (!unlink) return false;
    unlink.Bind(1, masterId);
    // sqlite3_changes tells of the connection's latest write, so it has to be read before the lock
    // is released.
    return unlink.Step() == SQLITE_DONE && sqlite3_changes(db_) > 0;
}

std::optional<BackendAccount> BackendStore::ByTitleId(const std::string& titleId) const {
    std::lock_guard lock(mutex_);
    return AccountWhere("WHERE title_id = ?1;", titleId);
}

std::optional<BackendAccount> BackendStore::ByEmail(const std::string& email) const {
    std::lock_guard lock(mutex_);
    return AccountWhere("WHERE email = ?1;", email);
}

bool BackendStore::SetBanned(const std::string& email, bool banned) {
    std::lock_guard lock(mutex_);
    Statement update(db_, "UPDATE accounts SET banned = ?2 WHERE email = ?1;");
    if (!update) return false;
    update.Bind(1, email);
    update.Bind(2, std::int64_t{banned ? 1 : 0});
    // The address is unique, so one changed row means success and zero means no such account.
    // SQLite counts matched rows, so banning an account twice returns true both times.
    return update.Step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

bool BackendStore::SetDisplayName(const std::string& masterId, const std::string& name) {
    std::lock_guard lock(mutex_);
    Statement update(db_, "UPDATE accounts SET display_name = ?2 WHERE master_id = ?1;");
    if (!update) return false;
    update.Bind(1, masterId);
    update.Bind(2, name);
    // True means the statement ran. An id without an account matches no row and still ends in
    // SQLITE_DONE; SetContactEmail behaves the same way.
    return update.Step() == SQLITE_DONE;
}

bool BackendStore::SetContactEmail(const std::string& masterId, const std::string& email) {
    std::lock_guard lock(mutex_);
    Statement update(db_, "UPDATE accounts SET contact_email = ?2 WHERE master_id = ?1;");
    if (!update) return false;
    update.Bind(1, masterId);
    update.Bind(2, email);
    return update.Step() == SQLITE_DONE;
}

// Each call adds a ticket and leaves earlier ones valid, so an account can hold several at once.
// The clear text exists only in the return value and cannot be read back later.
std::optional<std::string> BackendStore::IssueTicket(const std::string& masterId) {
    std::lock_guard lock(mutex_);
    const auto ticket = RandomHex(32);
    if (!ticket) return std::nullopt;
    Statement insert(db_, "INSERT INTO backend_tickets (digest, master_id) VALUES (?1, ?2);");
    if (!insert) return std::nullopt;
    // Only the 64 secret digits are hashed, not the id and dash in front, and ByTicket must cut
    // the ticket at the same place. The 32 bytes drawn above and kSecretDigits there have to
    // change together.
    insert.Bind(1, TicketDigest(*ticket));
    insert.Bind(2, masterId);
    if (insert.Step() != SQLITE_DONE) return std::nullopt;
    return Upper(masterId) + "-" + *ticket;
}

std::optional<BackendAccount> BackendStore::ByTicket(const std::string& ticket) const {
    // Exactly what IssueTicket hands out: the account's id, a dash and 64 lower-case hex
    // digits. Anything around or inside it (a blank, another id) is another text, not the ticket.
    constexpr std::size_t kSecretDigits = 64;
    const auto dash = ticket.find('-');
    // The dash must not come first and exactly 64 characters must follow it; a second dash would
    // fall into the secret and fail the digit check below. Malformed tickets are turned away
    // before the lock and the database are touched.
    if (dash == std::string::npos || dash == 0 || ticket.size() - dash - 1 != kSecretDigits) return std::nullopt;
    const std::string secret = ticket.substr(dash + 1);
    if (secret.find_first_not_of("0123456789abcdef") != std::string::npos) return std::nullopt;
    std::lock_guard lock(mutex_);
    auto account = AccountWhere("WHERE master_id = (SELECT master_id FROM backend_tickets WHERE digest = ?1);",
                                TicketDigest(secret));
    // The digest alone finds the account, so the id in front is compared separately; a valid
    // secret behind another account's id is refused. A banned account is still returned with its
    // flag set, which leaves that decision to the caller.
    if (!account || Upper(account->masterId) != ticket.substr(0, dash)) return std::nullopt;
    return account;
}

// Keys missing from the map keep their stored values; nothing is deleted here. The same key may
// exist once as read-only and once as ordinary data, since the flag is part of the primary key.
bool BackendStore::UpdateUserData(const std::string& masterId, const std::map<std::string, std::string>& values,
                                  bool readOnly) {
    std::lock_guard lock(mutex_);
    for (const auto& [key, value] : values) {
        Statement upsert(
            db_,
            "INSERT INTO user_data (master_id, read_only, key, value, updated_ms) VALUES (?1, ?2, ?3, ?4, ?5) "
            "ON CONFLICT(master_id, read_only, key) DO UPDATE SET value = excluded.value, "
            "updated_ms = excluded.updated_ms;");
        if (!upsert) return false;
        upsert.Bind(1, masterId);
        upsert.Bind(2, std::int64_t{readOnly ? 1 : 0});
        upsert.Bind(3, key);
        upsert.Bind(4, value);
        upsert.Bind(5, now_());
        if (upsert.Step() != SQLITE_DONE) return false;
    }
    // One step per call, however many keys were written: three keys move version 4 to 5, and so
    // does an empty map. Both kinds of data share this counter.
    Statement bump(db_, "UPDATE accounts SET data_version = data_version + 1 WHERE master_id = ?1;");
    if (!bump) return false;
    bump.Bind(1, masterId);
    return bump.Step() == SQLITE_DONE;
}

std::map<std::string, BackendUserRecord> BackendStore::UserData(const std::string& masterId, bool readOnly) const {
    std::lock_guard lock(mutex_);
    std::map<std::string, BackendUserRecord> data;
    Statement select(db_, "SELECT key, value, updated_ms FROM user_data WHERE master_id = ?1 AND read_only = ?2;");
    // An empty map stands for no data as well as for a query that could not be prepared.
    if (!select) return data;
    select.Bind(1, masterId);
    select.Bind(2, std::int64_t{readOnly ? 1 : 0});
    while (select.Step() == SQLITE_ROW) data[select.Text(0)] = BackendUserRecord{select.Text(1), select.Int(2)};
    return data;
}

std::int64_t BackendStore::DataVersion(const std::string& masterId) const {
    std::lock_guard lock(mutex_);
    Statement select(db_, "SELECT data_version FROM accounts WHERE master_id = ?1;");
    if (!select) return 0;
    select.Bind(1, masterId);
    // A new account also starts at 0, so this value does not tell it from an unknown one.
    return select.Step() == SQLITE_ROW ? select.Int(0) : 0;
}

std::map<std::string, std::string> BackendStore::TitleData() const {
    std::lock_guard lock(mutex_);
    std::map<std::string, std::string> data;
    Statement select(db_, "SELECT key, value FROM title_data;");
    if (!select) return data;
    while (select.Step() == SQLITE_ROW) data[select.Text(0)] = select.Text(1);
    return data;
}

bool BackendStore::SetTitleData(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    Statement upsert(db_,
                     "INSERT INTO title_data (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
                     "excluded.value;");
    if (!upsert) return false;
    upsert.Bind(1, key);
    upsert.Bind(2, value);
    return upsert.Step() == SQLITE_DONE;
}

// Best effort: the caller is not told whether the row was stored.
void BackendStore::QueueMail(const std::string& to, const std::string& subject) {
    std::lock_guard lock(mutex_);
    Statement insert(db_, "INSERT INTO mail_outbox (recipient, subject, queued_ms) VALUES (?1, ?2, ?3);");
    if (!insert) return;
    insert.Bind(1, to);
    insert.Bind(2, subject);
    insert.Bind(3, now_());
    insert.Step();
}

// The address is stored with the token, so the later confirmation holds for the address the token
// was issued for, even if the account's contact address has changed since. The 24 random bytes
// give a token of 48 digits.
std::optional<std::string> BackendStore::IssueContactConfirmation(const std::string& masterId,
                                                                  const std::string& email) {
    const auto token = RandomHex(24);
    if (!token) return std::nullopt;
    std::lock_guard lock(mutex_);
    Statement insert(db_, "INSERT INTO contact_confirmations (digest, master_id, email) VALUES (?1, ?2, ?3);");
    if (!insert) return std::nullopt;
    insert.Bind(1, TicketDigest(*token));
    insert.Bind(2, masterId);
    insert.Bind(3, email);
    if (insert.Step() != SQLITE_DONE) return std::nullopt;
    return token;
}

std::optional<std::string> BackendStore::ConfirmContact(const std::string& token) {
    std::lock_guard lock(mutex_);
    // Spending the token and recording the address belong in one transaction: the master id is
    // returned only after both have been committed.
    WriteTransaction transaction(db_);
    if (!transaction) return std::nullopt;
    const std::string digest = TicketDigest(token);
    Statement select(db_, "SELECT master_id, email FROM contact_confirmations WHERE digest = ?1;");
    if (!select) return std::nullopt;
    select.Bind(1, digest);
    // An unknown token and one already spent look the same here, because spending deletes the row.
    if (select.Step() != SQLITE_ROW) return std::nullopt;
    const std::string masterId = select.Text(0), email = select.Text(1);
    // Ends the read once both values are copied, so that no open SELECT on the table remains while
    // its row is deleted and the transaction commits.
    sqlite3_reset(select.get());
    Statement spend(db_, "DELETE FROM contact_confirmations WHERE digest = ?1;");
    // OR IGNORE lets a second token for an already confirmed pair succeed, so the token is still
    // spent and the id returned.
    Statement mark(db_, "INSERT OR IGNORE INTO confirmed_contacts (master_id, email) VALUES (?1, ?2);");
    if (!spend || !mark) return std::nullopt;
    spend.Bind(1, digest);
    mark.Bind(1, masterId);
    mark.Bind(2, email);
    if (spend.Step() != SQLITE_DONE || mark.Step() != SQLITE_DONE || !transaction.Commit()) return std::nullopt;
    return masterId;
}

// Records the pair without any token. Repeating it is harmless, since the existing row is kept and
// the call returns true.
bool BackendStore::MarkContactConfirmed(const std::string& masterId, const std::string& email) {
    std::lock_guard lock(mutex_);
    Statement mark(db_, "INSERT OR IGNORE INTO confirmed_contacts (master_id, email) VALUES (?1, ?2);");
    if (!mark) return false;
    mark.Bind(1, masterId);
    mark.Bind(2, email);
    return mark.Step() == SQLITE_DONE;
}

// Confirmation belongs to the pair of account and address, so changing the contact address needs a
// new confirmation, while going back to a confirmed one does not.
bool BackendStore::ContactConfirmed(const std::string& masterId, const std::string& email) const {
    std::lock_guard lock(mutex_);
    Statement select(db_, "SELECT 1 FROM confirmed_contacts WHERE master_id = ?1 AND email = ?2;");
    if (!select) return false;
    select.Bind(1, masterId);
    select.Bind(2, email);
    return select.Step() == SQLITE_ROW;
}

std::vector<OutboxMail> BackendStore::Outbox() const {
    std::lock_guard lock(mutex_);
    std::vector<OutboxMail> mails;
    // Ids grow with each insert, so this gives the mails in the order they were queued. Reading
    // does not remove them.
    Statement select(db_, "SELECT recipient, subject FROM mail_outbox ORDER BY id;");
    if (!select) return mails;
    while (select.Step() == SQLITE_ROW) mails.push_back({select.Text(0), select.Text(1)});
    return mails;
}

}  // namespace scrivora
