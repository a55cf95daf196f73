// Fills the login's hooks and the identity record's context from one client's online services.
#include "client/AccountLoginWiring.h"

#include "client/OnlineServices.h"

namespace scrivora::client {

// The lambdas keep a reference to online and read it at each call, so they see the current state,
// and online has to outlive the login that holds them. The members taken from d are assigned once,
// here.
ZoPlayfabLogin::Hooks LoginHooks(OnlineServices& online, const OnlineDependencies& d) {
    ZoPlayfabLogin::Hooks hooks;
    hooks.addressUpdateInProgress = [&online] { return online.ips.UpdateInProgress(); };
    hooks.versionCheckInProgress = d.versionCheckInProgress;
    hooks.clientHasMinVersion = d.clientHasMinVersion;
    hooks.preferredAddress = [&online] { return online.ips.PlayfabIp(); };
    hooks.usePreferredAddress = [&online](const std::string& ip) { online.backend.PinAddress(ip); };
    hooks.design = d.design;
    return hooks;
}

PlayfabData::Context RecordContext(OnlineServices& online, const OnlineDependencies& d) {
    PlayfabData::Context context;
    // The context keeps bare addresses of the preferences and the age checker, so both must
    // outlive each copy of it.
    context.preferences = &d.preferences;
    context.ageChecker = &online.ageChecker;
    context.isMobile = d.isMobile;
    // The platform data may not be there yet, so it is looked up at each call and gives an empty
    // id until then.
    context.deviceId = [&online] {
        return online.network.LocalPlatformData ? online.network.LocalPlatformData->UserOrDeviceId : std::string();
    };
    context.updateContactMail = [&online](const std::string& mail) {
        online.mailRegistration.UpdateContactMailAddress(mail);
    };
    context.refreshMailAddress = [&online](const std::string& ticket) {
        online.mailService.RefreshMailAddress(ticket);
    };
    // The gift history exists only once the economy is built; until then the data waits for none.
    context.checkUserdataForNewGifts = [&online](const platform::Json& userData) {
        if (online.checkUserdataForNewGifts) online.checkUserdataForNewGifts(userData);
    };
    return context;
}

void ListAccountWiring(const OnlineServices& online, WiringGaps& gaps) {
    // The hooks are read back from the login rather than built anew, so the census sees what the
    // login really holds. A newly required hook has to be added to these lists too.
    const ZoPlayfabLogin::Hooks& login = online.login.WiringHooks();
    gaps.Check(login.addressUpdateInProgress, login.versionCheckInProgress, login.clientHasMinVersion,
               login.preferredAddress, login.usePreferredAddress);
    const PlayfabData::Context& record = online.login.RecordContext();
    gaps.Check(record.deviceId, record.updateContactMail, record.refreshMailAddress, record.checkUserdataForNewGifts);
    online.mailService.ListWiring(gaps);
    online.ageChecker.ListWiring(gaps);
    online.mailRegistration.ListWiring(gaps);
}

}  // namespace scrivora::client
