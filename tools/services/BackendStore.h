#pragma once
// The game backend stand-in's state in SQLite: accounts signed up by mail (the password kept
// as a salted PBKDF2 hash), the devices linked to them, session tickets (kept as their
// SHA-256 digest, checked on every call), user data with a version per account, read-only
// user data, title data and a fake mail outbox that stands for the confirmation and contact
// mails a real backend would send. Safe from any thread: one lock around each call.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace scrivora {

struct BackendAccount {
    std::string masterId;  // the PlayFab id
    std::string titleId;   // the title player account's id
    std::string email;
    std::string displayName;
    std::string contactEmail;
    bool banned = false;
    std::int64_t createdMs = 0;
};

struct BackendUserRecord {
    std::string value;
    std::int64_t lastUpdatedMs = 0;
};

struct OutboxMail {
    std::string to;
    std::string subject;
};

class BackendStore {
public:
    using Clock = std::function<std::int64_t()>;  // milliseconds since the Unix epoch
    static constexpr int kPbkdf2Iterations = 60000;

    explicit BackendStore(const std::string& path, Clock now = {});
    ~BackendStore();
    BackendStore(const BackendStore&) = delete;
    BackendStore& operator=(const BackendStore&) = delete;

    enum class SignUpResult { Created, MailTaken, Failed };
    SignUpResult SignUp(const std::string& email, const std::string& password, BackendAccount& account);
    enum class CredentialResult { Ok, NoAccount, WrongPassword };
    CredentialResult CheckPassword(const std::string& email, const std::string& password,
                                   BackendAccount& account) const;

    std::optional<BackendAccount> ByMaster(const std::string& masterId) const;
    std::optional<BackendAccount> ByDevice(const std::string& deviceId) const;
    std::optional<BackendAccount> ByDisplayName(const std::string& name) const;
    std::optional<BackendAccount> ByTitleId(const std::string& titleId) const;
    std::optional<BackendAccount> ByEmail(const std::string& email) const;
    bool LinkDevice(const std::string& deviceId, const std::string& masterId, bool force);
    // Removes the account's device links; false when it had none.
    bool UnlinkDevices(const std::string& masterId);
    bool SetBanned(const std::string& email, bool banned);
    bool SetDisplayName(const std::string& masterId, const std::string& name);
    bool SetContactEmail(const std::string& masterId, const std::string& email);

    // A fresh session ticket for the account; the account of a presented ticket.
    std::optional<std::string> IssueTicket(const std::string& masterId);
    std::optional<BackendAccount> ByTicket(const std::string& ticket) const;

    // Writes user data (bumps the version); read-only data is written by the scripts only.
    bool UpdateUserData(const std::string& masterId, const std::map<std::string, std::string>& values, bool readOnly);
    std::map<std::string, BackendUserRecord> UserData(const std::string& masterId, bool readOnly) const;
    std::int64_t DataVersion(const std::string& masterId) const;

    std::map<std::string, std::string> TitleData() const;
    bool SetTitleData(const std::string& key, const std::string& value);

    void QueueMail(const std::string& to, const std::string& subject);
    // A fresh single-use token that confirms `email` as the account's contact address (kept
    // as its digest only); ConfirmContact spends it and reports whose address it confirmed.
    std::optional<std::string> IssueContactConfirmation(const std::string& masterId, const std::string& email);
    std::optional<std::string> ConfirmContact(const std::string& token);
    bool ContactConfirmed(const std::string& masterId, const std::string& email) const;
    bool MarkContactConfirmed(const std::string& masterId, const std::string& email);
    std::vector<OutboxMail> Outbox() const;

    std::int64_t Now() const { return now_(); }

private:
    bool Exec(const char* sql) const;
    std::optional<BackendAccount> AccountWhere(const char* sql, const std::string& value) const;

    Clock now_;
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace scrivora
