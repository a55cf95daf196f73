// Turns batches of audience chat into the Chain and Sync modes' votes and suggestions.
#include "streaming/StreamingGameModeAdapter.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/log/LogHelper.h"
#include "core/StrongRandom.h"
#include "core/text/StringExtensions.h"
#include "core/text/TalvenStringExt.h"
#include "modes/chain/ChainRoundManager.h"
#include "modes/sync/SyncRoundManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/text/Utf.h"

namespace scrivora {

namespace {

// A repeating poll step asks the hub for new chat lines, the hub passes them to the registered
// adapter's ReceiveMsgBatch, and the round manager's current phase decides which tally they feed.
// The base class holds the polling, modifier votes, word suggestions, confetti and viewer scores;
// the Chain adapter adds yes/no votes and the Sync adapter adds guesses. Both adapters register
// with the hub when constructed and unregister through Dispose, which has to run while the derived
// part still exists. ResetAndPrepareForNextRound empties the round's tallies, while scores, nicks
// and services carry over from round to round.
constexpr std::array<std::pair<std::string_view, GameSpecialMode>, 4> kVoteCommands{{
    {"!none", GameSpecialMode::Normal},
    {"!invis", GameSpecialMode::Invisible},
    {"!gravity", GameSpecialMode::Weight},
    {"!pixel", GameSpecialMode::PixelArt},
}};

// The keys used to zero the confetti counters, so a platform has an entry before its first line
// arrives.
constexpr std::array<Platform, 3> kPlatforms{Platform::None, Platform::Twitch, Platform::YouTube};

// Runs the adapter's poll step: the adapter itself lives with its round manager, not in
// the scene.
class StreamingPollRunner final : public platform::Component {};

// Empty text counts as blank too. Only ASCII blanks are recognised: the space and the codes 9 to
// 13, tab to carriage return.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); });
}

// Moves both ends inward past the blanks. For " cat " begin stops at 1 and end at 4, giving "cat";
// for all-blank text the two meet and the result is empty.
std::string TrimBlanks(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    auto blank = [](unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); };
    while (begin < end && blank(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && blank(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(begin, end - begin));
}

}  // namespace

// The whole line must match, letter case and blanks included: "!pixel" is a vote, "!Pixel" or
// "!pixel please" is not.
std::optional<GameSpecialMode> IStreamingGameModeAdapter::ModifierOfCommand(std::string_view msg) {
    for (const auto& [text, mode] : kVoteCommands) {
        if (text == msg) return mode;
    }
    return std::nullopt;
}

// The view points at a string literal in the table, so callers may keep it. A mode without a
// command gives an empty view.
std::string_view IStreamingGameModeAdapter::CommandOfModifier(GameSpecialMode mode) {
    for (const auto& [text, value] : kVoteCommands) {
        if (value == mode) return text;
    }
    return {};
}

IStreamingGameModeAdapter::IStreamingGameModeAdapter(bool uniqueVotes)
    : _useUniqueModifierVotes(uniqueVotes), runtime_(platform::Runtime::Current()) {
    for (Platform p : kPlatforms) ConfettiCountSinceLastReset[p] = 0;
}

IStreamingGameModeAdapter::~IStreamingGameModeAdapter() {
    // The derived destructors have already called Dispose, so normally the hub has let go by now.
    // Unregistering first from here would be too late for a final batch, because ReceiveMsgBatch
    // is pure virtual in this class.
    if (StreamingBridge::GamemodeAdapter() == this) StreamingBridge::DisconnectedAdapter();
    // The poll step works on this adapter's members, so the object that runs it must not outlive
    // the adapter.
    if (pollObject_ != nullptr) platform::SceneObject::DestroyImmediate(pollObject_);
}

// Leaves IdToTotalScore, IdToPlayerNick, IdToStreamService and firstScoredOrder_ alone, because
// GetWinners ranks viewers over all rounds. A running poll is not stopped either.
void IStreamingGameModeAdapter::ResetAndPrepareForNextRound() {
    // Lines still queued from the previous round would otherwise be counted in the new one.
    StreamingBridge::ClearQueue();
    ModifierVotes.clear();
    _modifierVoteByAuthor.clear();
    _wordSuggestAuthor.clear();
    _wordSuggestions.clear();
    WordSuggestCount = 0;
    for (Platform p : kPlatforms) ConfettiCountSinceLastReset[p] = 0;
}

// Does nothing unless this adapter is the registered one, so a second call, or one after another
// adapter took over, does not disconnect the wrong adapter.
void IStreamingGameModeAdapter::Dispose() {
    if (StreamingBridge::GamemodeAdapter() == this) StreamingBridge::DisconnectedAdapter();
}

// ---- poll step

void IStreamingGameModeAdapter::StartPoll() {
    // A second start while polling is ignored, so two steps never run side by side.
    if (pollRunner_ != nullptr) return;
    if (runtime_ == nullptr) {
        LogHelper::Warn("Streaming poll not started: no runtime");
        return;
    }
    // StopPoll keeps the scene object, and later polls reuse it.
    if (pollObject_ == nullptr) {
        // On the runtime of the match that made the adapter: its ticks then run with that
        // client's match bound, whoever's frame started the poll.
        pollObject_ = platform::SceneObject::Create(*runtime_, "StreamingPoll");
        pollObject_->AddComponent<StreamingPollRunner>();
    }
    pollRunner_ = pollObject_->GetComponent<StreamingPollRunner>();
    StreamingBridge::NotifyGameMsgPollStateChange(true);
    // The new number marks this step as the current one; a step left over from an earlier poll
    // holds a smaller number and ends itself.
    const std::uint64_t generation = ++pollGeneration_;
    pollStep_ = pollRunner_->StartStep(PollStep(generation));
}

platform::TimedStep IStreamingGameModeAdapter::PollStep(std::uint64_t generation) {
    for (;;) {
        // Tells StopPoll that the step is on the call stack, so that it does not stop the step
        // from within itself.
        inTick_ = true;
        StreamingBridge::CollectMessages();
        // Collecting hands lines to outside code that may call StopPoll; the number no longer
        // matches then, and the error check is left out.
        if (generation == pollGeneration_) StreamingBridge::CheckErrors();
        inTick_ = false;
        // StopPoll ran inside this tick (an error check that disconnected the services).
        if (generation != pollGeneration_) co_return;
        co_await platform::WaitSeconds(kPollIntervalSeconds);
        // The poll may have been stopped, or stopped and started again, during the wait. With
        // generation 1 held here and pollGeneration_ at 3, this step ends and leaves the work to
        // its successor.
        if (generation != pollGeneration_) co_return;
    }
}

// Returns false when no poll was running, and then sends no state change.
bool IStreamingGameModeAdapter::StopPoll() {
    if (pollRunner_ == nullptr) return false;
    // Raising the number makes the running step stale: one started as 1 finds 2 at its next check
    // and returns.
    ++pollGeneration_;
    // Clearing the runner before the calls below makes Polling() false at once, and a nested
    // StopPoll, such as one set off by the final collection, returns at the top.
    platform::Component* runner = std::exchange(pollRunner_, nullptr);
    // From inside a tick the step ends itself once the tick is over.
    if (!inTick_) runner->StopStep(pollStep_);
    pollStep_ = {};
    // The lines that came since the last tick still count.
    // The hub's unregistering stops the poll before it forgets the adapter, so this final
    // collection still reaches it.
    if (StreamingBridge::GamemodeAdapter() == this) StreamingBridge::CollectMessages();
    StreamingBridge::NotifyGameMsgPollStateChange(false);
    return true;
}

// ---- results

WireOrderedMap<GameSpecialMode, std::int32_t> IStreamingGameModeAdapter::ModeVoteCount() const { return ModifierVotes; }

// Finds the highest count, gathers the modes that reach it and draws one of them. With Invisible
// 3, Weight 3 and PixelArt 1, tied holds two modes and the draw is index 0 or 1. Without votes the
// mode is Normal and the result false.
bool IStreamingGameModeAdapter::TryGetModifierWithMostVotes(GameSpecialMode& mode, RandomByteSource* random) const {
    if (ModifierVotes.empty()) {
        mode = GameSpecialMode::Normal;
        return false;
    }
    std::int32_t highest = 0;
    bool first = true;
    for (const auto& [modifier, count] : ModifierVotes) {
        if (first || count > highest) highest = count;
        first = false;
    }
    std::vector<GameSpecialMode> tied;
    for (const auto& [modifier, count] : ModifierVotes) {
        if (count == highest) tied.push_back(modifier);
    }
    // The map is not empty here, so at least one mode equals the highest count and the draw has a
    // valid range.
    mode = tied[static_cast<std::size_t>(StrongRandom::RandInt(random, 0, static_cast<std::int32_t>(tied.size())))];
    return true;
}

// Draws different words from a list that holds a word once per counted suggestion, so popular
// words have more chances: with cat, cat, cat, dog, three of the four entries are cat.
std::vector<ZoStreamingService::StreamerChatMessage> IStreamingGameModeAdapter::GetWordSuggestions(
    int count, RandomByteSource* random) {
    std::set<std::string> distinct(_wordSuggestions.begin(), _wordSuggestions.end());
    // Limiting the picks to the distinct words lets the loop below finish. Asking for 5 from cat,
    // cat, dog gives 2. With no suggestions it is 0, and no draw is made from an empty range.
    const std::size_t picks = count <= 0 ? 0 : std::min(static_cast<std::size_t>(count), distinct.size());
    std::vector<StreamerChatMessage> result;
    std::set<std::string> picked;
    const auto entries = static_cast<std::int32_t>(_wordSuggestions.size());
    while (result.size() < picks) {
        const std::string& word = _wordSuggestions[static_cast<std::size_t>(StrongRandom::RandInt(random, 0, entries))];
        // A word already picked is drawn again without using up a pick.
        if (!picked.insert(word).second) continue;
        if (auto found = _wordSuggestAuthor.find(word); found != _wordSuggestAuthor.end()) {
            result.push_back(found->second);
        } else {
            LogHelper::Warn("Failed to get author for word '" + word + "'. Using default.");
            StreamerChatMessage fallback;
            fallback.Nick = "?";
            fallback.Msg = word;
            result.push_back(std::move(fallback));
        }
    }
    return result;
}

std::vector<EndingPlayerInfo> IStreamingGameModeAdapter::GetWinners(int max) const {
    // Sorting a copy keeps the first-scored order intact for later calls. The sort is stable, so
    // of two viewers with equal scores the one who scored first stays ahead.
    std::vector<std::string> order = firstScoredOrder_;
    std::stable_sort(order.begin(), order.end(), [this](const std::string& a, const std::string& b) {
        // AddScore enters an id in the score map whenever it adds it to the order, so at() finds
        // it.
        return IdToTotalScore.at(a) > IdToTotalScore.at(b);
    });
    std::vector<EndingPlayerInfo> winners;
    for (const std::string& id : order) {
        // A max of zero or less ends the loop at once and gives an empty list.
        if (static_cast<int>(winners.size()) >= max) break;
        EndingPlayerInfo info;
        info.PlayerId = id;
        info.Score = IdToTotalScore.at(id);
        if (auto nick = IdToPlayerNick.find(id); nick != IdToPlayerNick.end()) info.Nick = nick->second;
        if (auto service = IdToStreamService.find(id); service != IdToStreamService.end()) {
            info.StreamerService = service->second;
        }
        winners.push_back(std::move(info));
    }
    return winners;
}

// Flattens large counts into steps: 9 stays 9, 12 becomes 10, 16 becomes 15, 40 becomes 20, 100
// becomes 25 and 101 becomes 30.
std::int32_t IStreamingGameModeAdapter::ConfettiClass(std::int32_t count) {
    if (count <= 9) return count;
    if (count <= 15) return 10;
    if (count <= 20) return 15;
    if (count <= 50) return 20;
    if (count <= 100) return 25;
    return 30;
}

WireOrderedMap<Platform, std::int32_t> IStreamingGameModeAdapter::GetConfettiCountAndReset() {
    WireOrderedMap<Platform, std::int32_t> result;
    // Bound by reference so that the counter itself is zeroed. Platforms without confetti are left
    // out of the result.
    for (auto& [platform, count] : ConfettiCountSinceLastReset) {
        if (count > 0) result.insert_or_assign(platform, ConfettiClass(count));
        count = 0;
    }
    return result;
}

void IStreamingGameModeAdapter::AddScore(const std::string& userId, std::int32_t points) {
    auto [entry, created] = IdToTotalScore.try_emplace(userId, 0);
    // Recorded on the first call for a viewer, even when the points are 0; GetWinners breaks ties
    // by this order.
    if (created) firstScoredOrder_.push_back(userId);
    entry->second += points;
}

// ---- announcements

void IStreamingGameModeAdapter::MsgGuessNow() { StreamingBridge::SendMessage(TranslateKey::TwitchGuessNow); }

void IStreamingGameModeAdapter::MsgNoLongerGuess(const std::string& solution) {
    std::string text = StreamingBridge::Localise(TranslateKey::TwitchGuessEnded);
    // A solution "cat" adds " - [cat]"; a blank one leaves the plain announcement.
    if (!IsBlank(solution)) text += " - [" + solution + "]";
    StreamingBridge::SendMessage(text);
}

void IStreamingGameModeAdapter::MsgSuggestWordsNow() { StreamingBridge::SendMessage(TranslateKey::StreamWords); }
void IStreamingGameModeAdapter::MsgVoteModifierNow() { StreamingBridge::SendMessage(TranslateKey::TwitchVote); }
void IStreamingGameModeAdapter::MsgVoteWordMatchNow() { StreamingBridge::SendMessage(TranslateKey::TwitchVote); }
void IStreamingGameModeAdapter::MsgTimeIsUp() { StreamingBridge::SendMessage(TranslateKey::StreamTimeUp); }
void IStreamingGameModeAdapter::MsgTimeLeft(std::int32_t seconds) {
    StreamingBridge::SendMessage(std::to_string(seconds));
}

void IStreamingGameModeAdapter::PostConnectionLost() {
    // Goes to the players' own chat rather than through SendMessage, since the stream connection
    // is what was lost.
    const std::string text = StreamingBridge::Localise(TranslateKey::TwitchConnectionLost);
    ReceiveSystemChat(text);
}

// ---- rules

void IStreamingGameModeAdapter::CountModifierVotes(const std::vector<StreamerChatMessage>& messages) {
    for (const StreamerChatMessage& line : messages) {
        const auto mode = ModifierOfCommand(line.Msg);
        if (!mode) continue;
        // A new vote replaces the viewer's earlier one. Going from !invis to !gravity takes 1 from
        // Invisible and adds 1 to Weight; repeating the same command takes 1 and adds it back. A
        // mode can stay in the map with a count of 0.
        if (_useUniqueModifierVotes) {
            if (auto earlier = _modifierVoteByAuthor.find(line.UserID); earlier != _modifierVoteByAuthor.end()) {
                std::int32_t& count = ModifierVotes[earlier->second];
                if (count > 0) --count;
            }
        }
        ModifierVotes[*mode] += 1;
        // Stored after the old vote is taken back, since the lookup above needs the previous mode.
        _modifierVoteByAuthor[line.UserID] = *mode;
    }
}

void IStreamingGameModeAdapter::CollectWordSuggestions(const std::vector<StreamerChatMessage>& messages) {
    for (const StreamerChatMessage& line : messages) {
        if (line.Msg.empty() || line.Msg.front() != '!') continue;
        // Measured on the raw line, so the leading '!' counts: 46 units pass, 47 do not.
        if (platform::Utf16Length(line.Msg) >= kSuggestionLimit) continue;
        std::string word = TalvenStringExt::SanitizeWord(line.Msg);
        // Looked up by the sanitised word, so lines that differ only in what sanitising removes
        // add to the same suggestion.
        auto found = _wordSuggestAuthor.find(word);
        if (found == _wordSuggestAuthor.end()) {
            // The stored line carries the sanitised word: it reaches every player's screen
            // and becomes a chain's start word.
            StreamerChatMessage first = line;
            first.Msg = word;
            _wordSuggestAuthor.emplace(word, std::move(first));
            // The move comes last because the stored line and the map key are copied from word
            // before it.
            _wordSuggestions.push_back(std::move(word));
            ++WordSuggestCount;
        } else if (found->second.UserID != line.UserID) {
            _wordSuggestions.push_back(std::move(word));
            ++WordSuggestCount;
        }
    }
}

void IStreamingGameModeAdapter::CountConfetti(const std::vector<StreamerChatMessage>& messages) {
    for (const StreamerChatMessage& line : messages) {
        // Counts lines, not viewers: one viewer sending it three times adds 3.
        if (line.Msg == "!confetti") ConfettiCountSinceLastReset[line.Type] += 1;
    }
}

// ---- Chain

ChainStreamingAdapter::ModeView ChainStreamingAdapter::RoundManagerView(ChainRoundManager& rm) {
    ModeView view;
    // The hooks hold a handle instead of the reference, so they can still be called after the
    // round manager is gone and then report false or null.
    const platform::Handle<ChainRoundManager> owner(&rm);
    view.hasRoundManager = [owner] { return owner.Get() != nullptr; };
    view.state = [owner]() -> const ChainModeMessages::ChainModeState* {
        auto* manager = owner.Get();
        return manager == nullptr ? nullptr : manager->SyncedState.get();
    };
    return view;
}

ChainStreamingAdapter::ChainStreamingAdapter(ModeView view, bool uniqueVotes)
    : IStreamingGameModeAdapter(uniqueVotes), view_(std::move(view)), _useUniqueWordMatchVotes(uniqueVotes) {
    // Done in the constructor body, when view_ is set, because from here on the hub can deliver
    // batches that read it.
    StreamingBridge::SetGamemodeAdapter(this);
    StreamingBridge::SendMessage(TranslateKey::StreamWhisper);
}

// Runs while view_ and the vote maps still exist, so a last batch collected during unregistering
// can be handled.
ChainStreamingAdapter::~ChainStreamingAdapter() { Dispose(); }

void ChainStreamingAdapter::SignalError() { PostConnectionLost(); }

void ChainStreamingAdapter::ReceiveMsgBatch(const std::vector<StreamerChatMessage>& messages) {
    // Asked before the state, because a missing manager is worth a warning while a state that is
    // not ready yet is dropped silently.
    if (!view_.hasRoundManager()) {
        LogHelper::Warn("Discarding stream messages: ChainRoundManager is null");
        return;
    }
    const ChainModeMessages::ChainModeState* state = view_.state();
    if (state == nullptr || !state->IsValid()) return;
    // The phase at delivery decides, not the one in which a line was written. Lines in phases not
    // named here are dropped.
    switch (state->RoundPhase) {
        case ChainModeRoundPhase::StreamSuggestWords: CollectWordSuggestions(messages); break;
        case ChainModeRoundPhase::StreamVoteModifiers: CountModifierVotes(messages); break;
        case ChainModeRoundPhase::RoundEnding:
            // RoundEndState may be unset, so it is tested before its sub-phase is read.
            if (state->RoundEndState &&
                state->RoundEndState->RoundEndPhase == ChainModeMessages::RoundEndSubPhase::PresentAndVote) {
                CountWordMatchVotes(messages);
            }
            break;
        case ChainModeRoundPhase::MatchEnding: CountConfetti(messages); break;
        default: break;
    }
}

void ChainStreamingAdapter::ResetAndPrepareForNextRound() {
    IStreamingGameModeAdapter::ResetAndPrepareForNextRound();
    VotesYes = 0;
    VotesNo = 0;
    _votesWordMatchByUserId.clear();
}

void ChainStreamingAdapter::CountWordMatchVotes(const std::vector<StreamerChatMessage>& messages) {
    for (const StreamerChatMessage& line : messages) {
        Vote vote = Vote::None;
        if (line.Msg == "!yes") vote = Vote::Yes;
        if (line.Msg == "!no") vote = Vote::No;
        if (vote == Vote::None) continue;
        if (_useUniqueWordMatchVotes) {
            if (auto earlier = _votesWordMatchByUserId.find(line.UserID); earlier != _votesWordMatchByUserId.end()) {
                // The same answer again changes nothing. A changed one moves over: from 2 yes and
                // 1 no, a viewer switching to !no gives 1 and 2.
                if (earlier->second == vote) continue;
                std::int32_t& side = earlier->second == Vote::Yes ? VotesYes : VotesNo;
                if (side > 0) --side;
            }
        }
        _votesWordMatchByUserId[line.UserID] = vote;
        (vote == Vote::Yes ? VotesYes : VotesNo) += 1;
    }
}

// ---- Sync

SyncStreamingAdapter::ModeView SyncStreamingAdapter::RoundManagerView(SyncRoundManager& rm) {
    ModeView view;
    // As in the Chain view, the handle lets the hooks outlive the round manager; the score then
    // reads 0 and the notice is not sent.
    const platform::Handle<SyncRoundManager> owner(&rm);
    view.hasRoundManager = [owner] { return owner.Get() != nullptr; };
    view.state = [owner]() -> const SyncModeState* {
        auto* manager = owner.Get();
        return manager == nullptr ? nullptr : manager->SyncedState.get();
    };
    view.currentScoreGuesser = [owner] {
        auto* manager = owner.Get();
        return manager == nullptr ? 0 : manager->CurrentScoreGuesser();
    };
    view.notifyFirstCorrect = [owner](const std::string& nick, Platform type) {
        if (auto* manager = owner.Get(); manager != nullptr && manager->SyncController)
            manager->SyncController->NotifyFirstCorrectAudienceGuesser(nick, type);
    };
    return view;
}

SyncStreamingAdapter::SyncStreamingAdapter(ModeView view, bool uniqueVotes)
    : IStreamingGameModeAdapter(uniqueVotes), view_(std::move(view)) {
    // view_ is already in place here, which matters as soon as the hub starts delivering lines.
    StreamingBridge::SetGamemodeAdapter(this);
    StreamingBridge::SendMessage(TranslateKey::TwitchSyncExplanation);
}

SyncStreamingAdapter::~SyncStreamingAdapter() { Dispose(); }

void SyncStreamingAdapter::SignalError() { PostConnectionLost(); }

// Guesses count only in the Drawing phase, modifier votes and confetti in theirs; other phases
// drop the batch.
void SyncStreamingAdapter::ReceiveMsgBatch(const std::vector<StreamerChatMessage>& messages) {
    if (!view_.hasRoundManager()) {
        LogHelper::Warn("Discarding stream messages: SyncRoundManager is null");
        return;
    }
    const SyncModeState* state = view_.state();
    if (state == nullptr || !state->IsValid()) return;
    switch (state->RoundPhase) {
        case SyncModeRoundPhase::StreamVoteModifiers: CountModifierVotes(messages); break;
        case SyncModeRoundPhase::MatchEnding: CountConfetti(messages); break;
        case SyncModeRoundPhase::Drawing: EvaluateGuesses(messages); break;
        default: break;
    }
}

// Viewers who were right may guess again from here on, and the next correct line is announced as
// the first. Scores already earned stay.
void SyncStreamingAdapter::ResetAndPrepareForNextRound() {
    IStreamingGameModeAdapter::ResetAndPrepareForNextRound();
    ModifierVotes.clear();
    _nobodyGotSolutionYet = true;
    _correctPlayers.clear();
    _guesserIds.clear();
    TotalGuesses = 0;
    CorrectGuesses = 0;
}

void SyncStreamingAdapter::EvaluateGuesses(const std::vector<StreamerChatMessage>& messages) {
    const SyncModeState* state = view_.state();
    // Without a drawing state or a chosen word there is nothing to compare with, so the lines are
    // not counted as guesses either.
    if (state == nullptr || !state->DrawingState || IsBlank(state->DrawingState->ChosenWord)) return;
    const std::string word = TrimBlanks(state->DrawingState->ChosenWord);

    std::vector<const StreamerChatMessage*> candidates;
    candidates.reserve(messages.size());
    for (const StreamerChatMessage& line : messages) {
        if (platform::Utf16Length(line.Msg) >= kGuessLimit) continue;
        // Once a viewer has the solution, later lines are plain chat and must not raise
        // TotalGuesses.
        if (_correctPlayers.contains(line.UserID)) continue;
        candidates.push_back(&line);
    }
    // Counts lines, while _guesserIds counts viewers: three tries by one viewer are 3 guesses and
    // 1 engaged player.
    TotalGuesses += static_cast<std::int32_t>(candidates.size());
    for (const auto* line : candidates) _guesserIds.insert(line->UserID);

    // One correct guess per viewer and turn: a second correct line in the same batch
    // neither counts nor scores again.
    std::vector<const StreamerChatMessage*> correct;
    std::unordered_set<std::string> correctThisBatch;
    for (const auto* line : candidates) {
        // Tested before the insert below, so a wrong line does not block the same viewer's correct
        // one later in the batch.
        if (!StringExtensions::LiberalEqual(word, line->Msg)) continue;
        if (!correctThisBatch.insert(line->UserID).second) continue;
        correct.push_back(line);
    }
    CorrectGuesses += static_cast<std::int32_t>(correct.size());
    if (correct.empty()) return;

    if (_nobodyGotSolutionYet) {
        const StreamerChatMessage* first = correct.front();
        for (const auto* line : correct) {
            // The earliest timestamp wins and a line with one beats a line without. Equal times,
            // or none at all, keep the order of the batch.
            if (line->Timestamp && (!first->Timestamp || *line->Timestamp < *first->Timestamp)) first = line;
        }
        // Later batches of the turn skip this block, so the match is told once.
        _nobodyGotSolutionYet = false;
        view_.notifyFirstCorrect(first->Nick, first->Type);
    }
    for (const auto* line : correct) _correctPlayers.insert(line->UserID);
    for (const auto* line : correct) {
        // Overwritten at each scoring, so GetWinners shows the nick the viewer last scored with.
        IdToPlayerNick[line->UserID] = line->Nick;
        IdToStreamService[line->UserID] = line->Type;
        // The value is read from the round manager for each line at the time of scoring, after the
        // first-correct notice has gone out.
        AddScore(line->UserID, view_.currentScoreGuesser());
    }
}

}  // namespace scrivora
