// The local connectivity test server: takes the challenge handshake in the hello and answers with
// its challenges.
#include "tools/challenge/ChallengeServer.h"

#include <random>
#include <stdexcept>
#include <utility>

#include "core/log/LogHelper.h"
#include "transport/MessageReader.h"
#include "transport/MessageWriter.h"
#include "transport/UdpConnectionListener.h"

namespace scrivora {
namespace {

void Info(const std::string& text) { LogHelper::Debug("[ChallengeServer] " + text); }

// Returns 16 characters drawn with replacement, so repeats within a text are normal. The generator
// is thread_local: it is seeded once per thread and needs no lock.
std::string RandomChallenge() {
    static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    // Both bounds are inclusive, hence the -1: the 62 characters give indices 0 to 61.
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    std::string text(16, ' ');
    for (char& c : text) c = kAlphabet[pick(random)];
    return text;
}

}  // namespace

// Sends the result's name, not its number, both as the message body and as the disconnect reason.
// Callers invoke it without holding mutex_.
void CloseChallengeConnection(UdpConnection& connection, ChallengeResult result) {
    PooledWriter writer = GetPooledWriter(SendOption::None);
    writer->Write(EnumToString(result));
    connection.Disconnect(EnumToString(result), writer.get());
}

// Start and OnNewConnection use weak_from_this(), which yields an empty pointer unless a
// shared_ptr owns the server, so an instance built on the stack would ignore its connections.
std::shared_ptr<ChallengeServer> ChallengeServer::Create(ChallengeServerConfig config,
                                                         std::shared_ptr<SystemTransportRuntime> runtime,
                                                         std::shared_ptr<ILogger> transportLogger) {
    return std::make_shared<ChallengeServer>(std::move(config), std::move(runtime), std::move(transportLogger));
}

ChallengeServer::ChallengeServer(ChallengeServerConfig config, std::shared_ptr<SystemTransportRuntime> runtime,
                                 std::shared_ptr<ILogger> transportLogger)
    : config_(std::move(config)), runtime_(std::move(runtime)), transportLogger_(std::move(transportLogger)) {}

ChallengeServer::~ChallengeServer() { Stop(); }

// Throws std::runtime_error on an invalid configuration, before any listener exists.
void ChallengeServer::Start() {
    if (const std::string error = config_.Validate(); !error.empty())
        throw std::runtime_error("challenge server configuration: " + error);
    listener_ = UdpConnectionListener::Create({config_.bindAddress, config_.port}, IPMode::IPv4,
                                              transportLogger_ ? transportLogger_ : NullLogger::Instance(), runtime_);
    // The listener belongs to this server, so a handler holding a shared_ptr back to it would form
    // a cycle and the destructor would not run.
    std::weak_ptr<ChallengeServer> weak = weak_from_this();
    listener_->NewConnection.Subscribe([weak](const NewConnectionEventArgs& args) {
        if (auto self = weak.lock()) self->OnNewConnection(args);
    });
    listener_->Start();
    Info("Listening on " + config_.bindAddress + ":" + std::to_string(LocalPort()));
}

// Can be called again, as the destructor does: the second pass finds an empty map and a null
// listener. Tests still open here are closed with ServerError but are not added to ended_, so
// Outcomes() leaves them out.
void ChallengeServer::Stop() {
    std::unordered_map<std::uint64_t, Test> open;
    {
        std::lock_guard lock(mutex_);
        // Emptying the map first lets the disconnects run without mutex_, and a callback already
        // on its way finds no test under its id.
        open.swap(tests_);
    }
    for (auto& [id, test] : open) {
        if (test.sendTimer) test.sendTimer->Cancel();
        test.connection->DataReceived.Clear();
        test.connection->Disconnected.Clear();
        CloseChallengeConnection(*test.connection, ChallengeResult::ServerError);
    }
    // The listener is disposed only after the open connections have been given their result.
    if (listener_) {
        listener_->Dispose();
        listener_.reset();
    }
}

std::uint16_t ChallengeServer::LocalPort() const { return listener_ ? listener_->LocalPort() : 0; }

// Returns a copy, so the caller can read it while further tests end.
std::vector<ChallengeOutcome> ChallengeServer::Outcomes() const {
    std::lock_guard lock(mutex_);
    return ended_;
}

int ChallengeServer::OpenTests() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(tests_.size());
}

// A non-empty fixed list is used whole and challengesPerTest is then ignored.
std::vector<std::string> ChallengeServer::NextChallenges() {
    if (!config_.fixedChallenges.empty()) return config_.fixedChallenges;
    std::vector<std::string> challenges;
    for (int i = 0; i < config_.challengesPerTest; ++i) challenges.push_back(RandomChallenge());
    return challenges;
}

// Registers the test, then hooks up the connection's events, then schedules the sending. An
// unreadable handshake closes the connection with ClientError and leaves no outcome behind.
void ChallengeServer::OnNewConnection(const NewConnectionEventArgs& args) {
    auto connection = std::static_pointer_cast<UdpConnection>(args.Connection);
    ChallengeOutcome outcome;
    try {
        ChallengerHandshakeMsg handshake;
        handshake.ReadFrom(*args.HandshakeData);
        outcome.titleUserId = handshake.PlayfabTitleUserId;
        outcome.clientVersionMajor = handshake.ClientVersionMajor;
        outcome.clientVersionMinor = handshake.ClientVersionMinor;
    } catch (const std::exception& error) {
        Info(std::string("Unreadable handshake: ") + error.what());
        CloseChallengeConnection(*connection, ChallengeResult::ClientError);
        return;
    }
    std::uint64_t id = 0;
    const std::vector<std::string> challenges = NextChallenges();
    {
        std::lock_guard lock(mutex_);
        // Callbacks carry this id instead of a reference into tests_, so one that fires after the
        // test has ended looks it up, finds nothing and returns.
        id = ++lastId_;
        Test& test = tests_[id];
        test.connection = connection;
        test.outcome = outcome;
        test.challenges = challenges;
        for (const std::string& text : challenges) {
            ChallengeMessages::ChallengeMsg challenge;
            challenge.ChallengeVal = text;
            // expected[i] is the answer to challenges[i]; OnData relies on the two lists having
            // the same order.
            test.expected.push_back(challenge.CreateResponseVal());
        }
    }
    std::weak_ptr<ChallengeServer> weak = weak_from_this();
    connection->DataReceived.Subscribe([weak, id](const DataReceivedEventArgs& data) {
        if (auto self = weak.lock()) {
            self->OnData(id, data);
        } else if (data.Message) {
            // With the server gone, OnData does not run to take over the message, so it is
            // recycled here.
            data.Message->Recycle();
        }
    });
    connection->Disconnected.Subscribe([weak, id](Connection*, const DisconnectedEventArgs& ended) {
        if (auto self = weak.lock()) self->OnClientGone(id, ended.Reason);
    });
    Info("Challenging '" + outcome.titleUserId + "' with " + std::to_string(challenges.size()) + " challenge(s)");
    // The listener acknowledges the hello after this handler returns, on this thread; a
    // timer tick of the same thread comes after it.
    auto timer = runtime_->CreateTimer(0, 0, [weak, id] {
        if (auto self = weak.lock()) self->SendChallenges(id);
    });
    std::lock_guard lock(mutex_);
    // The test may have ended since it was registered, for example because the client left; its
    // entry must not be created again, hence find and not operator[].
    if (auto found = tests_.find(id); found != tests_.end()) found->second.sendTimer = std::move(timer);
}

// Copies what it needs under the lock and sends after releasing it. All challenges travel in one
// reliable packet, each as its own tagged message.
void ChallengeServer::SendChallenges(std::uint64_t id) {
    std::shared_ptr<UdpConnection> connection;
    std::vector<std::string> challenges;
    {
        std::lock_guard lock(mutex_);
        auto found = tests_.find(id);
        if (found == tests_.end()) return;
        connection = found->second.connection;
        challenges = found->second.challenges;
    }
    PooledWriter writer = GetPooledWriter(SendOption::Reliable);
    for (const std::string& text : challenges) {
        ChallengeMessages::ChallengeMsg challenge;
        challenge.ChallengeVal = text;
        writer->StartMessage(config_.challengeTag);
        challenge.WriteTo(*writer);
        writer->EndMessage();
    }
    connection->Send(*writer);
}

// Answers must come in the order of the challenges, but may be spread over several packets, since
// the count so far is kept in the test's outcome.
void ChallengeServer::OnData(std::uint64_t id, const DataReceivedEventArgs& args) {
    PooledReader packet(args.Message);
    std::shared_ptr<UdpConnection> toClose;
    ChallengeResult result = ChallengeResult::TestSuccessful;
    {
        std::lock_guard lock(mutex_);
        auto found = tests_.find(id);
        if (found == tests_.end() || !packet) return;
        Test& test = found->second;
        try {
            // EndTest erases the entry that test refers to, so toClose has to be checked before
            // the loop touches test again.
            while (!toClose && packet->BytesRemaining() > 0) {
                MessageReader message = packet->ParseNextMessageSharedBuffer();
                if (message.Tag != static_cast<std::uint8_t>(ChallengeMessages::ChallengeMessageTags::Response)) {
                    result = ChallengeResult::NotAResponseMsg;
                    toClose = EndTest(id, result);
                    break;
                }
                ChallengeMessages::ChallengeResponse response;
                response.ReadFrom(message);
                // With two challenges, the first answer gets index 0 and, as 0 + 1 is not 2, the
                // loop goes on; the second gets index 1 and ends the test as successful. The
                // answer is stored before it is compared, so a wrong one shows up in the outcome
                // too.
                const std::size_t index = test.outcome.answers.size();
                test.outcome.answers.push_back(response.ResponseVal);
                if (index >= test.expected.size() || response.ResponseVal != test.expected[index]) {
                    result = ChallengeResult::ResultMismatch;
                    toClose = EndTest(id, result);
                } else if (index + 1 == test.expected.size()) {
                    toClose = EndTest(id, result);
                }
            }
        } catch (const std::exception& error) {
            Info(std::string("Unreadable answer: ") + error.what());
            result = ChallengeResult::ClientError;
            toClose = EndTest(id, result);
        }
    }
    // Closing waits until mutex_ is released, and the Disconnected handler is removed first
    // because this test's result is already recorded.
    if (toClose) {
        toClose->Disconnected.Clear();
        CloseChallengeConnection(*toClose, result);
    }
}

// The caller must hold mutex_; no lock is taken here. Moves the outcome to ended_, erases the test
// and hands back its connection for closing, or null if the id is unknown.
std::shared_ptr<UdpConnection> ChallengeServer::EndTest(std::uint64_t id, ChallengeResult result) {
    auto found = tests_.find(id);
    if (found == tests_.end()) return nullptr;
    found->second.outcome.result = result;
    Info("Test of '" + found->second.outcome.titleUserId + "' ended: " + EnumToString(result));
    ended_.push_back(std::move(found->second.outcome));
    auto connection = std::move(found->second.connection);
    if (found->second.sendTimer) found->second.sendTimer->Cancel();
    tests_.erase(found);
    return connection;
}

void ChallengeServer::OnClientGone(std::uint64_t id, const std::string& reason) {
    std::lock_guard lock(mutex_);
    auto found = tests_.find(id);
    if (found == tests_.end()) return;
    // Must be set before EndTest, which moves the outcome away. The returned connection is
    // dropped, as the client has already disconnected.
    found->second.outcome.clientReason = reason;
    EndTest(id, ChallengeResult::NoConnection);
}

}  // namespace scrivora
