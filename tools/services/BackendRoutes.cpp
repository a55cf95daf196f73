// The game backend stand-in: every operation is POST /Client/<name> with a JSON request and
// the session ticket in "X-Authorization" where a logged-in player is needed. Results come
// as {"code":200,"status":"OK","data":{…}}, failures as a non-2xx status with
// {"code":…,"status":…,"error":name,"errorCode":n,"errorMessage":…}. Tickets, passwords and
// device ids are never logged. Device logins never create accounts: players sign up by mail.
#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <ctime>

#include "core/text/TalvenStringExt.h"
#include "platform/codec/JsonText.h"
#include "tools/services/BackendReplies.h"
#include "platform/codec/TextEncoding.h"
#include "platform/crypto/CryptoRandom.h"
#include "tools/services/BackendStore.h"
#include "tools/services/ContactConfirmation.h"
#include "tools/services/PasswordCheckGate.h"
#include "tools/services/ServiceRoutes.h"

namespace scrivora {

namespace {

using platform::Json;

// Answers the game's account, login, player data and script calls over HTTP, with BackendStore
// holding the state. A handler usually passes its request through Authorise or Body, which write
// the error answer themselves, then validates fields, calls the store and ends in ReplyData or
// ReplyFailure. The login handlers differ only in how they find the account and meet again in
// ReplyLogin, which issues the ticket that later calls present. RegisterBackendRoutes binds the
// handlers to their addresses, and the four functions before it lend the same answers and checks
// to other route groups.
constexpr std::int64_t kDayMs = 86400000;
// 29 * 86400000 is 2505600000, which is above the largest signed 32-bit value, so the arithmetic
// has to stay in 64 bits.
constexpr std::int64_t kRenameSpanMs = 29 * kDayMs;

// One refusal in both its forms: status is the HTTP status and also the JSON "code", while code
// becomes "errorCode". The name is a bare pointer, so it must outlive the reply; the handlers pass
// string literals.
struct Failure {
    int status;
    int code;
    const char* name;
    std::string message;
};

void ReplyData(httplib::Response& response, Json data) {
    Json body = Json::object();
    body["code"] = 200;
    body["status"] = "OK";
    body["data"] = std::move(data);
    response.status = 200;
    response.set_content(platform::DumpJson(body), "application/json");
}

// Builds the error body from the HTTP status and the backend's own number. A banned account, {403,
// 1002, "AccountBanned", …}, gives "code" 403, "status" "Forbidden", "errorCode" 1002. It only
// fills the response, so the handler must return afterwards or a later reply would overwrite it.
void ReplyFailure(httplib::Response& response, const Failure& failure) {
    Json body = Json::object();
    body["code"] = failure.status;
    body["status"] = failure.status == 401 ? "Unauthorized" : failure.status == 403 ? "Forbidden" : "BadRequest";
    body["error"] = failure.name;
    body["errorCode"] = failure.code;
    body["errorMessage"] = failure.message;
    response.status = failure.status;
    response.set_content(platform::DumpJson(body), "application/json");
}

// Turns milliseconds since 1970 into UTC text. For 1700000000123 the whole seconds give
// "2023-11-14T22:13:20" and the remainder 123 gives ".123Z". The two parts are formatted
// separately because strftime has no field for milliseconds.
std::string IsoTime(std::int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char millis[8];
    std::snprintf(millis, sizeof millis, ".%03dZ", static_cast<int>(ms % 1000));
    return std::string(text) + millis;
}

bool IsMail(const std::string& mail) {
    const auto at = mail.find('@');
    if (mail.size() < 3 || mail.size() > 254 || at == 0 || at == std::string::npos || at + 1 >= mail.size())
        return false;
    if (mail.find('@', at + 1) != std::string::npos || mail.find('.', at) == std::string::npos) return false;
    // The loop variable is unsigned so that UTF-8 bytes from 0x80 up count as large values. As
    // negative chars they would fall under the test for control characters and be refused.
    for (const unsigned char c : mail)
        if (c <= ' ' || c == 0x7F) return false;
    return true;
}

// Accepts 1 to 128 ASCII letters, digits, '-' and '_'. The ranges are spelled out instead of using
// isalnum, so the result does not depend on the locale.
bool IsDeviceId(const std::string& id) {
    if (id.empty() || id.size() > 128) return false;
    for (const char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

// Handlers look up fields in the result without checking its type again, so valid JSON of another
// kind, such as an array or null, is refused here too. On an empty result the 400 answer is
// already written and the caller must simply return.
std::optional<Json> Body(const httplib::Request& request, httplib::Response& response) {
    auto json = platform::ParseJson(request.body);
    if (!json || !json->is_object()) {
        ReplyFailure(response, {400, 1000, "InvalidParams", "the body must be a JSON object"});
        return std::nullopt;
    }
    return json;
}

// Resolves the ticket to its account for each call that needs a player. As with Body, an empty
// result means that the answer is already written.
std::optional<BackendAccount> Authorise(const httplib::Request& request, httplib::Response& response,
                                        BackendStore& store) {
    const std::string ticket = request.get_header_value("X-Authorization");
    // A missing header reads as empty text, which skips the store lookup and ends in the same 401
    // as an unknown ticket.
    auto account = ticket.empty() ? std::nullopt : store.ByTicket(ticket);
    if (!account) {
        ReplyFailure(response, {401, 1074, "NotAuthenticated", "a valid session ticket is needed"});
        return std::nullopt;
    }
    // The ban is tested on every call and not just at login, so tickets issued before the ban stop
    // working as well.
    if (account->banned) {
        ReplyFailure(response, {403, 1002, "AccountBanned", "the account is banned"});
        return std::nullopt;
    }
    return account;
}

// Converts stored records into the form the client reads, one object per key. The othersView flag
// removes the private records before anything is returned, so callers can filter the result
// further without testing for them again. The gift history test matches a prefix: "giftHistory__"
// followed by anything is dropped.
Json UserDataJson(const std::map<std::string, BackendUserRecord>& data, bool, bool othersView) {
    Json out = Json::object();
    for (const auto& [key, record] : data) {
        // Another player sees neither the age, terms and consent records nor the gift history.
        if (othersView && (key == "A_YR" || key == "A_TOS" || key == "A_DATA" || key.rfind("giftHistory__", 0) == 0))
            continue;
        Json entry = Json::object();
        entry["Value"] = record.value;
        entry["LastUpdated"] = IsoTime(record.lastUpdatedMs);
        entry["Permission"] = "Private";
        out[key] = std::move(entry);
    }
    return out;
}

// The combined-info payload of a login.
Json InfoPayload(BackendStore& store, const BackendAccount& account, const std::string& linkedDevice) {
    Json titleInfo = Json::object();
    // A player who has not chosen a nickname gets no DisplayName field at all, here and in the
    // profile below, instead of an empty text.
    if (!account.displayName.empty()) titleInfo["DisplayName"] = account.displayName;
    titleInfo["Created"] = IsoTime(account.createdMs);
    titleInfo["TitlePlayerAccount"] = Json::object({{"Id", account.titleId}, {"Type", "title_player_account"}});
    Json info = Json::object();
    info["PlayFabId"] = account.masterId;
    info["Created"] = IsoTime(account.createdMs);
    info["TitleInfo"] = titleInfo;
    info["PrivateInfo"] = Json::object({{"Email", account.email}});
    // Only the device login passes a device id. The other callers pass empty text, and the payload
    // then has no device entry.
    if (!linkedDevice.empty()) info["AndroidDeviceInfo"] = Json::object({{"AndroidDeviceId", linkedDevice}});
    Json contacts = Json::array();
    if (!account.contactEmail.empty()) {
        // Confirmation is looked up for the account together with the address, so it is the
        // current contact address that is judged. Without a contact address the list stays empty.
        const bool confirmed = store.ContactConfirmed(account.masterId, account.contactEmail);
        contacts.push_back(Json::object(
            {{"EmailAddress", account.contactEmail}, {"VerificationStatus", confirmed ? "Confirmed" : "Pending"}}));
    }
    Json profile = Json::object();
    profile["PlayerId"] = account.masterId;
    if (!account.displayName.empty()) profile["DisplayName"] = account.displayName;
    profile["ContactEmailAddresses"] = contacts;
    profile["Locations"] = Json::array();
    Json payload = Json::object();
    payload["AccountInfo"] = info;
    payload["PlayerProfile"] = profile;
    // The payload is for the account's own player, so othersView is false and the private records
    // are included. The second argument of UserData picks the set: false for the data the player
    // can write, true for the read-only data added below.
    payload["UserData"] = UserDataJson(store.UserData(account.masterId, false), false, false);
    payload["UserDataVersion"] = store.DataVersion(account.masterId);
    payload["UserReadOnlyData"] = UserDataJson(store.UserData(account.masterId, true), true, false);
    return payload;
}

// Shared end of the mail, Google and device logins. It tests neither credentials nor a ban, so
// each caller must have done both before coming here.
void ReplyLogin(httplib::Response& response, BackendStore& store, const BackendAccount& account,
                const std::string& linkedDevice) {
    // The ticket comes first because a login without one is useless to the client; if it fails,
    // nothing of the account's data has been gathered or sent.
    const auto ticket = store.IssueTicket(account.masterId);
    if (!ticket) return ReplyFailure(response, {500, 1123, "InternalServerError", "no session ticket could be made"});
    Json data = Json::object();
    data["SessionTicket"] = *ticket;
    data["PlayFabId"] = account.masterId;
    data["NewlyCreated"] = false;
    data["EntityToken"] =
        Json::object({{"Entity", Json::object({{"Id", account.titleId}, {"Type", "title_player_account"}})}});
    data["InfoResultPayload"] = InfoPayload(store, account, linkedDevice);
    ReplyData(response, std::move(data));
}

// The combined info of the session's own account (a browser login's second step).
void GetPlayerCombinedInfo(const httplib::Request& request, httplib::Response& response, BackendStore& store) {
    // The request's body is not read: the ticket alone decides whose information is returned, so a
    // caller cannot ask for another player's mail address this way.
    const auto account = Authorise(request, response, store);
    if (!account) return;
    ReplyData(response, Json::object({{"PlayFabId", account->masterId},
                                      {"InfoResultPayload", InfoPayload(store, *account, "")}}));
}

// The answer to an address that has its share of password checks running already.
void ReplyThrottled(httplib::Response& response) {
    ReplyFailure(response,
                 {429, 1199, "APIClientRequestRateLimitExceeded", "too many logins at once from this address"});
}

// Creates an account from a mail address and password and logs it in at once. The order matters:
// the cheap checks of form come first, so a malformed request is refused without taking one of the
// address's places at the gate.
void RegisterPlayFabUser(const httplib::Request& request, httplib::Response& response, BackendStore& store,
                         PasswordCheckGate& gate, const RouteContext& context) {
    const auto body = Body(request, response);
    if (!body) return;
    const std::string mail = platform::JsonGet<std::string>(*body, "Email").value_or("");
    const std::string password = platform::JsonGet<std::string>(*body, "Password").value_or("");
    if (!IsMail(mail))
        return ReplyFailure(response, {400, 1005, "InvalidEmailAddress", "the mail address is not valid"});
    if (password.size() < 6 || password.size() > 100) {
        return ReplyFailure(response, {400, 1008, "InvalidPassword", "the password must have 6 to 100 characters"});
    }
    // The pass is a named local so that it lives until the function returns, and so through the
    // whole of SignUp. An empty pass means that the address has no place free.
    const auto pass = gate.Enter(request.remote_addr);
    if (!pass) return ReplyThrottled(response);
    BackendAccount account;
    // SignUp fills in account only for use after Created, the one result that leaves the switch;
    // the other two answer and return.
    switch (store.SignUp(mail, password, account)) {
        case BackendStore::SignUpResult::MailTaken:
            return ReplyFailure(response, {400, 1006, "EmailAddressNotAvailable", "the mail address is taken"});
        case BackendStore::SignUpResult::Failed:
            return ReplyFailure(response, {500, 1123, "InternalServerError", "the account could not be stored"});
        case BackendStore::SignUpResult::Created: break;
    }
    // This must follow a successful SignUp, since it needs the new account's id. Its outcome does
    // not affect the answer.
    ConfirmSignUpMail(context, account.masterId, mail);
    const auto ticket = store.IssueTicket(account.masterId);
    if (!ticket) return ReplyFailure(response, {500, 1123, "InternalServerError", "no session ticket could be made"});
    Json data = Json::object();
    data["PlayFabId"] = account.masterId;
    data["SessionTicket"] = *ticket;
    data["EntityToken"] =
        Json::object({{"Entity", Json::object({{"Id", account.titleId}, {"Type", "title_player_account"}})}});
    ReplyData(response, std::move(data));
}

// Unlike sign-up, this does not check the form of the mail or password: whatever was sent goes to
// CheckPassword, and missing fields go as empty text. The gate comes before that call, so wrong
// guesses count towards the address's share just as right ones do.
void LoginWithEmailAddress(const httplib::Request& request, httplib::Response& response, BackendStore& store,
                           PasswordCheckGate& gate) {
    const auto body = Body(request, response);
    if (!body) return;
    const std::string mail = platform::JsonGet<std::string>(*body, "Email").value_or("");
    const std::string password = platform::JsonGet<std::string>(*body, "Password").value_or("");
    const auto pass = gate.Enter(request.remote_addr);
    if (!pass) return ReplyThrottled(response);
    BackendAccount account;
    switch (store.CheckPassword(mail, password, account)) {
        case BackendStore::CredentialResult::NoAccount:
            return ReplyFailure(response, {400, 1001, "AccountNotFound", "no account has that mail address"});
        case BackendStore::CredentialResult::WrongPassword:
            return ReplyFailure(response, {400, 1142, "InvalidEmailOrPassword", "wrong mail address or password"});
        case BackendStore::CredentialResult::Ok: break;
    }
    // The ban is looked at only once the password has matched. A wrong password for a banned
    // account therefore gets 1142 and not 1002.
    if (account.banned) return ReplyFailure(response, {403, 1002, "AccountBanned", "the account is banned"});
    ReplyLogin(response, store, account, {});
}

// Stands for the backend's Google login: the server auth code of the fake Google sign-in
// ("fake-google:<account name>") names the account <name>@google.proxy.test.
void LoginWithGoogleAccount(const httplib::Request& request, httplib::Response& response, BackendStore& store) {
    const auto body = Body(request, response);
    if (!body) return;
    const std::string code = platform::JsonGet<std::string>(*body, "ServerAuthCode").value_or("");
    const bool create = platform::JsonGet<bool>(*body, "CreateAccount").value_or(false);
    const std::string prefix = "fake-google:";
    std::string name = code.rfind(prefix, 0) == 0 ? code.substr(prefix.size()) : std::string();
    // The lambdas take unsigned char because tolower and isalnum are undefined for negative
    // values, which bytes of non-ASCII text can have as plain char.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    name.erase(std::remove_if(name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }), name.end());
    if (name.empty()) return ReplyFailure(response, {400, 1026, "InvalidGoogleToken", "the auth code is not valid"});
    const std::string email = name + "@google.proxy.test";
    auto account = store.ByEmail(email);
    if (!account) {
        if (!create) return ReplyFailure(response, {400, 1001, "AccountNotFound", "no account for this Google user"});
        BackendAccount made;
        // The account needs some password in the store, so it gets 24 random bytes as Base64 text
        // that is never sent to anyone. If no random bytes can be had, the || stops before SignUp
        // and no account is made.
        const auto secret = platform::RandomBytes(24);
        if (!secret || store.SignUp(email, platform::Base64Encode(std::span<const std::uint8_t>(*secret)), made) !=
                           BackendStore::SignUpResult::Created)
            return ReplyFailure(response, {500, 1123, "InternalServerError", "the account could not be made"});
        // From here on a new account and one found by mail take the same path, through the ban
        // test to ReplyLogin.
        account = made;
    }
    if (account->banned) return ReplyFailure(response, {403, 1002, "AccountBanned", "the account is banned"});
    ReplyLogin(response, store, *account, {});
}

// Logs in whoever the device is linked to, with no password and no gate. There is no ticket yet,
// so the ban test that Authorise makes elsewhere is repeated here. The device id is handed on to
// ReplyLogin, which lists it in the account information.
void LoginWithAndroidDeviceID(const httplib::Request& request, httplib::Response& response, BackendStore& store) {
    const auto body = Body(request, response);
    if (!body) return;
    const std::string device = platform::JsonGet<std::string>(*body, "AndroidDeviceId").value_or("");
    if (!IsDeviceId(device))
        return ReplyFailure(response, {400, 1000, "InvalidParams", "AndroidDeviceId is not valid"});
    const auto account = store.ByDevice(device);
    if (!account) return ReplyFailure(response, {400, 1001, "AccountNotFound", "no account is linked to this device"});
    if (account->banned) return ReplyFailure(response, {403, 1002, "AccountBanned", "the account is banned"});
    ReplyLogin(response, store, *account, device);
}

// Ties a device to the ticket's account, which is what lets LoginWithAndroidDeviceID find it
// later. The ticket is checked before the body, so a caller who is not logged in gets 401 whatever
// was sent.
void LinkAndroidDeviceID(const httplib::Request& request, httplib::Response& response, BackendStore& store) {
    const auto account = Authorise(request, response, store);
    if (!account) return;
    const auto body = Body(request, response);
    if (!body) return;
    const std::string device = platform::JsonGet<std::string>(*body, "AndroidDeviceId").value_or("");
    if (!IsDeviceId(device))
        return ReplyFailure(response, {400, 1000, "InvalidParams", "AndroidDeviceId is not valid"});
    // Without "ForceLink" a refused link ends in error 1011, and the client can ask again with the
    // flag set.
    const bool force = platform::JsonGet<bool>(*body, "ForceLink").value_or(false);
    if (!store.LinkDevice(device, account->masterId, force)) {
        return ReplyFailure(response,
                            {400, 1011, "LinkedDeviceAlreadyClaimed", "the device is linked to another account"});
    }
    ReplyData(response, Json::object());
}

// Logging out on a device unlinks the account's device, so the next start asks for a login.
void UnlinkAndroidDeviceID(const httplib::Request& request, httplib::Response& response, BackendStore& store) {
    const auto account = Authorise(request, response, store);
    if (!account) return;
    // Works from the account alone; a device id in the request is not read. With nothing to unlink
    // the answer is 1014, so a second call in a row is an error and not a silent success.
    if (!store.UnlinkDevices(account->masterId)) {
        return ReplyFailure(response, {400, 1014, "AccountNotLinked", "no device is linked to the account"});
    }
    ReplyData(response, Json::object());
}

// The answer does not tell whether the mail has an account.
void SendAccountRecoveryEmail(const httplib::Request& request, httplib::Response& response, BackendStore& store) {
    const auto body = Body(request, response);
    if (!body) return;
    const std::string mail = platform::JsonGet<std::string>(*body, "Email").value_or("");
    // This refusal depends only on how the address is written, so it gives nothing away about
    // accounts either.
    if (!IsMail(mail))
        return ReplyFailure(response, {400, 1005, "InvalidEmailAddress", "the mail address is not valid"});
    // Mail is queued only for a known address, while the reply after it is the same in both cases.
    // An error answer for the unknown case would break that.
    if (store.ByEmail(mail)) store.QueueMail(mail, "Reset your password (stands for the backend's recovery mail)");
    ReplyData(response, Json::object());
}

void AddOrUpdateContactEmail(const httplib::Request& request, httplib::Response& response, BackendStore& store,
                             const RouteContext& context) {
    const auto account = Authorise(request, response, store);
    if (!account) return;
    const auto body = Body(request, response);
    if (!body) return;
    const std::string mail = platform::JsonGet<std::string>(*body, "EmailAddress").value_or("");
    if (!IsMail(mail))
        return ReplyFailure(response, {400, 1005, "InvalidEmailAddress", "the mail address is not valid"});
    // The address is stored before any mail goes out, so it is already the account's contact when
    // the player follows the confirmation.
    store.SetContactEmail(account->masterId, mail);
    // Setting an address that this account has confirmed before sends no second mail.
    if (!store.ContactConfirmed(account->masterId, mail)) SendContactConfirmation(context, account->masterId, mail);
    ReplyData(response, Json::object());
}

// Stores up to 10 text entries in the player's own writable data. Every entry is checked and
// collected before the store is called, so a single bad one refuses the whole request and nothing
// is written.
void UpdateUserData(const httplib::Request& request, httplib::Response& response, BackendStore& store) {
    const auto account = Authorise(request, response, store);
    if (!account) return;
    const auto body = Body(request, response);
    if (!body) return;
    const auto data = body->find("Data");
    if (data == body->end() || !data->is_object() || data->size() > 10) {
        return ReplyFailure(response, {400, 1000, "InvalidParams", "Data must be an object of at most 10 entries"});
    }
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : data->items()) {
        // The lengths are in bytes, up to 64 for a key and 10000 for a value. A null value is
        // refused like any other value that is not text, so it cannot be used to delete a key.
        if (key.empty() || key.size() > 64 || !value.is_string() || value.get<std::string>().size() > 10000) {
            return ReplyFailure(response, {400, 1000, "InvalidParams", "keys of 1 to 64 bytes, text values"});
        }
        values[key] = value.get<std::string>();
    }
    // The false selects the writable set. Players have no route that writes the read-only set,
    // which ChangeNickname relies on for its record of past changes.
    if (!store.UpdateUserData(account->masterId, values, false)) {
        return ReplyFailure(response, {500, 1123, "InternalServerError", "the data could not be stored"});
    }
    // The version is read after the write, so the client can send it back as
    // "IfChangedFromDataVersion" and skip data it already has.
    ReplyData(response, Json::object({{"DataVersion", store.DataVersion(account->masterId)}}));
}

// Serves both GetUserData and GetUserReadOnlyData; readOnly picks the set. Any logged-in player
// may ask about another one, and UserDataJson then leaves out the private records.
void GetUserData(const httplib::Request& request, httplib::Response& response, BackendStore& store, bool readOnly) {
    const auto account = Authorise(request, response, store);
    if (!account) return;
    const auto body = Body(request, response);
    if (!body) return;
    // Without a player id the caller's own account is meant.
    const std::string playerId = platform::JsonGet<std::string>(*body, "PlayFabId").value_or(account->masterId);
    const auto player = store.ByMaster(playerId);
    if (!player) return ReplyFailure(response, {400, 1001, "AccountNotFound", "no such player"});
    // The version is taken before the data on purpose. If a write lands between the two reads, the
    // client gets newer data under an older version and merely fetches again; the other way round
    // it could miss the change.
    const std::int64_t version = store.DataVersion(player->masterId);
    Json data = Json::object();
    data["DataVersion"] = version;
    const auto known = platform::JsonGet<std::int64_t>(*body, "IfChangedFromDataVersion");
    // With version 7 stored, a client that knows 7 gets an empty "Data" and keeps its copy, while
    // one that sends 6 or nothing gets the entries.
    if (!known || *known != version) {
        Json all =
            UserDataJson(store.UserData(player->masterId, readOnly), readOnly, player->masterId != account->masterId);
        const auto keys = body->find("Keys");
        // A missing, empty or non-array "Keys" means all entries. The filter picks from the
        // already reduced set, so naming "A_YR" for another player returns nothing, and keys that
        // do not exist are left out without an error.
        if (keys != body->end() && keys->is_array() && !keys->empty()) {
            Json filtered = Json::object();
            for (const auto& key : *keys)
                if (key.is_string() && all.contains(key.get<std::string>()))
                    filtered[key.get<std::string>()] = all[key.get<std::string>()];
            all = std::move(filtered);
        }
        data["Data"] = std::move(all);
    } else {
        data["Data"] = Json::object();
    }
    ReplyData(response, std::move(data));
}

void GetTitleData(const httplib::Request& request, httplib::Response& response, BackendStore& store) {
    // Only the ticket matters here: title data is the same for every player, so the account is
    // dropped and the body is not read.
    if (!Authorise(request, response, store)) return;
    Json data = Json::object();
    for (const auto& [key, value] : store.TitleData()) data[key] = value;
    ReplyData(response, Json::object({{"Data", data}}));
}

// Another player's public account part: ids and nickname, never the mail.
void GetAccountInfo(const httplib::Request& request, httplib::Response& response, BackendStore& store) {
    const auto caller = Authorise(request, response, store);
    if (!caller) return;
    const auto body = Body(request, response);
    if (!body) return;
    const auto name = platform::JsonGet<std::string>(*body, "TitleDisplayName");
    // Without a nickname the caller's own account is described. The explicit optional gives both
    // branches of the conditional the same type.
    const auto account = name ? store.ByDisplayName(*name) : std::optional<BackendAccount>(*caller);
    if (!account) return ReplyFailure(response, {400, 1001, "AccountNotFound", "no account has that nickname"});
    Json titleInfo = Json::object();
    titleInfo["DisplayName"] = account->displayName;
    titleInfo["TitlePlayerAccount"] = Json::object({{"Id", account->titleId}, {"Type", "title_player_account"}});
    Json info = Json::object({{"PlayFabId", account->masterId}, {"TitleInfo", titleInfo}});
    ReplyData(response, Json::object({{"AccountInfo", info}}));
}

void GetPlayerProfile(const httplib::Request& request, httplib::Response& response, BackendStore& store) {
    if (!Authorise(request, response, store)) return;
    const auto body = Body(request, response);
    if (!body) return;
    // Unlike GetUserData, a missing id is looked up as empty text and does not fall back to the
    // caller.
    const auto player = store.ByMaster(platform::JsonGet<std::string>(*body, "PlayFabId").value_or(""));
    if (!player) return ReplyFailure(response, {400, 1298, "ProfileDoesNotExist", "no such player"});
    Json profile = Json::object({{"PlayerId", player->masterId}, {"DisplayName", player->displayName}});
    ReplyData(response, Json::object({{"PlayerProfile", profile}}));
}

// Counts the UTF-16 units that valid UTF-8 text would need. Continuation bytes (10xxxxxx) are
// skipped, so each character counts once at its first byte, and a first byte from 0xF0 up counts
// two, for a surrogate pair. "Zoë" is 4 bytes but 3 units; one letter and one emoji are 5 bytes
// and also 3 units.
int Utf16Length(const std::string& text) {
    int units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

// Runs the "changeNickname" script. Refusals are returned as a status inside an ordinary result,
// so the client sees HTTP 200 and must read "status". The tests run from cheap to costly, and
// nothing is stored until all of them have passed.
Json ChangeNickname(BackendStore& store, const BackendAccount& account, const Json& parameter) {
    const auto answer = [](const char* status, const std::string& description) {
        return Json::object({{"status", status}, {"errorDescription", description}});
    };
    const std::string requested =
        parameter.is_object() ? platform::JsonGet<std::string>(parameter, "requestedNick").value_or("") : "";
    // All later tests and the stored name use the sanitised text, so what is compared and measured
    // is exactly what is kept.
    const std::string nick = TalvenStringExt::SanitizeNick(requested);
    // The search finds nothing both in empty text and in text made only of spaces, so one test
    // covers the two.
    if (nick.find_first_not_of(' ') == std::string::npos) return answer("EMPTY_REQUEST", "no nickname given");
    // This comes before the rate limit, so sending the present nickname again is answered with
    // NOT_CHANGED even within the 29 days, and it leaves no time stamp.
    if (nick == account.displayName) return answer("NOT_CHANGED", "");
    const int length = Utf16Length(nick);
    if (length < 3 || length > 12) return answer("UNSUPPORTED_LENGTH", "3 to 12 characters");
    // A match that is the caller's own account is not a clash.
    if (const auto other = store.ByDisplayName(nick); other && other->masterId != account.masterId) {
        return answer("ALREADY_TAKEN", "the nickname is taken");
    }
    // The times of past changes are kept where the client reads them, as a JSON array of texts.
    const auto readOnly = store.UserData(account.masterId, true);
    // A missing record, text that is not a JSON array and elements that are not text all add
    // nothing here. An account without stamps has no earlier change to wait for.
    std::vector<std::string> stamps;
    const std::int64_t now = store.Now();
    if (const auto it = readOnly.find("changedNicknameTimestamps"); it != readOnly.end()) {
        const auto list = platform::ParseJson(it->second.value);
        if (list && list->is_array())
            for (const auto& element : *list)
                if (element.is_string()) stamps.push_back(element.get<std::string>());
    }
    for (const auto& stamp : stamps) {
        const std::int64_t at = std::strtoll(stamp.c_str(), nullptr, 10);
        // The limit is inclusive: a change exactly 2505600000 ms ago still refuses, and one
        // millisecond more allows it. Text without a leading number reads as 0, a time in 1970,
        // and so does not block.
        if (now - at <= kRenameSpanMs) return answer("RATE_LIMITED", "one change per 29 days");
    }
    // The name is stored before the time is recorded, so a failed attempt does not cost the player
    // the next 29 days.
    if (!store.SetDisplayName(account.masterId, nick)) return answer("API_ERROR", "the nickname could not be stored");
    stamps.push_back(std::to_string(now));
    Json list = Json::array();
    for (const auto& stamp : stamps) list.push_back(stamp);
    // The true writes to the read-only set, where the player's own UpdateUserData calls cannot
    // reach. The whole list is written back, old stamps included.
    store.UpdateUserData(account.masterId, {{"changedNicknameTimestamps", platform::DumpJson(list)}}, true);
    return answer("SUCCESS", "");
}

// Runs a named script for the logged-in player and wraps its result. The two built-in names are
// tested first, so an entry of the same name in context.cloudScripts would never run.
void ExecuteCloudScript(const httplib::Request& request, httplib::Response& response, BackendStore& store,
                        const RouteContext& context) {
    const std::map<std::string, CloudScript>& scripts = context.cloudScripts;
    const auto account = Authorise(request, response, store);
    if (!account) return;
    const auto body = Body(request, response);
    if (!body) return;
    const std::string name = platform::JsonGet<std::string>(*body, "FunctionName").value_or("");
    // The body is const, so indexing it cannot add a missing key and the key must be known to
    // exist first. Without a parameter the script gets a null value and has to cope with it, as
    // ChangeNickname does by testing is_object.
    const Json parameter = body->contains("FunctionParameter") ? (*body)["FunctionParameter"] : Json();
    Json result;
    if (name == "changeNickname") {
        result = ChangeNickname(store, *account, parameter);
    } else if (name == "resendConfMail") {
        // Status numbers: Mail_Sent 0, No_Address_Available 1, Already_Verified 2, Server_Error 3.
        if (account->contactEmail.empty()) {
            // A player without a contact address gets status 1, and the store is not asked about a
            // confirmation.
            result = Json::object({{"Status", 1}});
        } else if (store.ContactConfirmed(account->masterId, account->contactEmail)) {
            result = Json::object({{"Status", 2}});
        } else {
            const bool sent = SendContactConfirmation(context, account->masterId, account->contactEmail);
            result = Json::object({{"Status", sent ? 0 : 3}});
        }
    } else if (const auto script = scripts.find(name); script != scripts.end()) {
        // The script receives the account that the ticket named, so it need not take the player's
        // identity from the parameter.
        result = script->second(*account, parameter);
    } else {
        // Only an unknown name is an HTTP error. What goes wrong inside a script is reported in
        // its "FunctionResult".
        return ReplyFailure(response, {400, 1000, "CloudScriptNotFound", "no such script"});
    }
    Json data = Json::object();
    data["FunctionName"] = name;
    data["Revision"] = 1;
    data["FunctionResult"] = std::move(result);
    data["Logs"] = Json::array();
    ReplyData(response, std::move(data));
}

}  // namespace

// The helpers above are in an unnamed namespace and cannot be called from other source files; this
// and the next three functions pass calls on to them, so all route groups answer in one form.
void ReplyBackendData(httplib::Response& response, Json data) { ReplyData(response, std::move(data)); }

void ReplyBackendFailure(httplib::Response& response, const BackendFailure& failure) {
    // Failure and BackendFailure are separate types, so the fields are copied one by one. The
    // braces fill Failure by position: a change to the order of its fields must be made here as
    // well.
    ReplyFailure(response, {failure.status, failure.code, failure.name, failure.message});
}

std::optional<Json> BackendBody(const httplib::Request& request, httplib::Response& response) {
    return Body(request, response);
}

std::optional<BackendAccount> AuthoriseBackendCall(const httplib::Request& request, httplib::Response& response,
                                                   BackendStore& store) {
    return Authorise(request, response, store);
}

// Binds every operation to its address. The handlers keep a pointer to the store, and some a
// reference to the context, so both must live as long as the server handles requests.
void RegisterBackendRoutes(httplib::Server& server, RouteContext& context) {
    BackendStore* store = &context.backend;
    // Covers handlers that need only the store. They are taken as plain function pointers, so a
    // lambda passed here must not capture anything; handlers that also need the gate or the
    // context are registered directly.
    const auto route = [&server, store](const char* name,
                                        void (*handler)(const httplib::Request&, httplib::Response&, BackendStore&)) {
        server.Post(std::string("/Client/") + name,
                    [store, handler](const httplib::Request& rq, httplib::Response& rs) { handler(rq, rs, *store); });
    };
    // Two checks at once per address: a flood from one address keeps to about two cores.
    auto gate = std::make_shared<PasswordCheckGate>(2, std::chrono::seconds(3));
    // Sign-up and mail login hold the same gate, so their password checks count together for an
    // address. The copies of the shared pointer inside the two handlers keep it alive after this
    // function returns.
    server.Post("/Client/RegisterPlayFabUser",
                [store, gate, &context](const httplib::Request& rq, httplib::Response& rs) {
                    RegisterPlayFabUser(rq, rs, *store, *gate, context);
                });
    server.Post("/Client/LoginWithEmailAddress", [store, gate](const httplib::Request& rq, httplib::Response& rs) {
        LoginWithEmailAddress(rq, rs, *store, *gate);
    });
    route("LoginWithAndroidDeviceID", LoginWithAndroidDeviceID);
    route("LoginWithGoogleAccount", LoginWithGoogleAccount);
    route("LinkAndroidDeviceID", LinkAndroidDeviceID);
    server.Post("/Client/AddOrUpdateContactEmail",
                [store, &context](const httplib::Request& rq, httplib::Response& rs) {
                    AddOrUpdateContactEmail(rq, rs, *store, context);
                });
    RegisterContactConfirmationRoute(server, context);
    route("UnlinkAndroidDeviceID", UnlinkAndroidDeviceID);
    route("SendAccountRecoveryEmail", SendAccountRecoveryEmail);
    route("UpdateUserData", UpdateUserData);
    route("GetTitleData", GetTitleData);
    route("GetAccountInfo", GetAccountInfo);
    route("GetPlayerProfile", GetPlayerProfile);
    server.Post("/Client/ExecuteCloudScript", [store, &context](const httplib::Request& rq, httplib::Response& rs) {
        ExecuteCloudScript(rq, rs, *store, context);
    });
    route("GetPlayerCombinedInfo", GetPlayerCombinedInfo);
    // GetUserData takes a fourth argument that route cannot pass, so these two small lambdas fix
    // it: false for the writable set, true for the read-only one.
    route("GetUserData",
          [](const httplib::Request& rq, httplib::Response& rs, BackendStore& s) { GetUserData(rq, rs, s, false); });
    route("GetUserReadOnlyData",
          [](const httplib::Request& rq, httplib::Response& rs, BackendStore& s) { GetUserData(rq, rs, s, true); });
}

}  // namespace scrivora
