/*
 * Declares an enum and a constant table that gives every enumerator its name as text, both
 * generated from the X list. The list takes a macro as its argument and applies it to each member;
 * the code below passes it three different macros in turn, each defined just before its use and
 * undefined after it. The rows of the list are joined by backslashes into one logical line, so a
 * line comment inside it would swallow all the rows after it, and a new row needs a backslash on
 * the row before. Nothing here changes at run time.
 */
#pragma once
// The TranslateKey members in their fixed order. The names are what the text tables are keyed
// by, so a member is never renamed; new members go at the end.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/EnumNames.h"

// X(name) for every member, in order.
// clang-format off
#define SCRIVORA_TRANSLATE_KEYS(X) \
    X(Public) X(Private) X(Sound) X(Chat) X(Music) X(PleaseChooseWord) \
    X(SaveScreenshot) X(PleaseDraw) X(ChooseFavouriteDrawing) X(Title) X(WaitPlayers) X(WhatIsThis) \
    X(DoesItMatch) X(ItIsMatched) X(NumRounds) X(Settings) X(ChainLength) X(ThreeShades) \
    X(ThickBrush) X(FastMode) X(Resolution) X(FullScreen) X(Clear) X(Load) \
    X(Save) X(Delete) X(Publish) X(Words) X(Topic) X(Language) \
    X(Description) X(ReallyClearAll) X(FileSaved) X(FileSaveError) X(ReallyDeleteImage) X(Proceed) \
    X(ReallyExit) X(MoreFiles) X(MeetOthers) X(Vote) X(PleaseConfigureSettings) X(Configure) \
    X(Update) X(ProceedUpdate) X(Updated) X(CopiedClipboard) X(EnterRoomCode) X(InvalidRoomCode) \
    X(SureYouWantToSubmit) X(Host) X(Join) X(RoomCode) X(SyncModeHint) X(ChainModeHint) \
    X(Guess) X(HostHasPaused) X(NotEnoughPlayers) X(AllowVoting) X(QuitForGood) X(ReturnToLobby) \
    X(OwnersWordList) X(AllowPlayerWords) X(PlayersCanChooseChain) X(PlayersCanChooseSync) X(PleaseTypeOwnWord) X(GetRandomWord) \
    X(DoYouWantThisWord) X(RejectGivenWord) X(AllowDataCollection) X(ViewToS) X(ViewPP) X(Connecting) \
    X(KeyShortCuts) X(Brush) X(IncreaseBrushSize) X(EraseAll) X(ShapeTool) X(DropperTool) \
    X(SetBGColor) X(FillTool) X(Eraser) X(DecreaseBrushSize) X(UndoStroke) X(Reset) \
    X(MLModeExplanation) X(MLAchievementsTitle) X(MLHasNotPlayedYet) X(ReportDescription) X(AbusiveLanguage) X(Griefing) \
    X(Cheating) X(LobbyDrawingModeExplanation) X(LobbyDrawingTopic) X(ChainModeName) X(SyncModeName) X(MLModeName) \
    X(LobbyDrawingModeName) X(JoinErrMatchInProgress) X(RedoStroke) X(LineQuality) X(PAGranularity) X(VersionNotesName) \
    X(ImportDrawing) X(LoginFailure) X(DCReasonInvalidRegisterState) X(DCReasonRegisterTimeout) X(DCReconnectRejected) X(DCReasonKicked) \
    X(DCReasonGeneral) X(TwitchConnectedLong) X(TwitchGetKey) X(TwitchGuesses) X(TwitchCorrect) X(TwitchMaxGuesses) \
    X(TwitchPrediction) X(TwitchAIHeader) X(TwitchClosestPlayers) X(ReportIssueHeader) X(ReportIssueTopic) X(ReportIssueType) \
    X(ReportIssueDescription) X(ReportIssueSendLogs) X(ReportIssueConfirmation) X(ReportIssueTypeGameDropped) X(ReportIssueTypeConnection) X(ReportIssueTypeOther) \
    X(ReportIssueTypePerformance) X(ReportIssueTypeBug) X(ReportIssueTypeSuggestion) X(Required) X(MLNotEnoughPlayers) X(MLDisconnected) \
    X(KickExplanation) X(Report) X(PixelArtLineTool) X(RateReport) X(UICouldNotConnectToGameserver) X(UICouldNotConnectToMatchmaking) \
    X(UILeaveLobbyFirst) X(UIPleaseWait) X(UIExitLobby) X(UIDisconnected) X(UIGameStartingIn) X(ReallyQuit) \
    X(HonorableMentions) X(RunnerUp) X(Victors) X(GetReadyToDraw) X(PleaseGuess) X(EditorUploadFailed) \
    X(EditorUploadSuccess) X(Easy) X(Normal) X(Difficult) X(VeryDifficult) X(NormalMode) \
    X(InvisibleMode) X(WeightMode) X(NoLobbyFound) X(DefaultWordlist) X(VersionMismatch) X(Default) \
    X(ScrollUp) X(ScrollDown) X(PressAnyKey) X(LobbyFull) X(Nothing) X(PixelArtMode) \
    X(Coarse) X(Fine) X(VeryFine) X(TwitchCredentials) X(TwitchServerUnreachable) X(TwitchCredentialsIncorrect) \
    X(TwitchConnected) X(TwitchNowActive) X(TwitchConnectionLost) X(TwitchByeBye) X(TwitchGuessNow) X(TwitchGuessEnded) \
    X(TwitchSyncExplanation) X(TwitchSyncSettingDesc) X(TwitchDisconnectedHostPromo) X(Victory) X(SysMaintenance15m) X(SysMaintenance5m) \
    X(SysMaintenanceNow) X(FileEnterName) X(FileExists) X(FileImageSaved) X(UntitledPalette) X(OverwritePalette) \
    X(NamePalette) X(CancelForNewWord) X(WaitingForPlayersToGuess) X(WaitingForPlayerToChoose) X(WaitingForPlayersDrawings) X(You) \
    X(ReportSuccessful) X(FailedFetchWordlist) X(DeleteWordlist) X(DeleteInternalWordlist) X(DeletePublishedOwnWordlist) X(DeleteSubscribedWordlist) \
    X(ReallyUnpublish) X(ReallyPublish) X(SomethingWentWrong) X(TooManyWordlists) X(WordlistValidationFailed) X(WordlistAuthFailed) \
    X(PublishedOk) X(PublishedRestricted) X(PublishedBlocked) X(ShortSeconds) X(ChatMsgPreviewHide) X(ChatMsgPreviewShow) \
    X(AccountAlreadyRegisteredInGame) X(FirstRank) X(SecondRank) X(ThirdRank) X(ReallyDeleteMatch) X(ReallyDeletePalette) \
    X(PleaseWaitConversion) X(NameRegNotAllowed) X(NameRegTaken) X(NameRegServerIssue) X(NameRegTooManyReqs) X(CodeNotFound) \
    X(CodeFound) X(RestartToApply) X(NoGameModifierLabel) X(InvisibleLabel) X(GravityLabel) X(PALabel) \
    X(UnableToConnectToSteam) X(GiftRecUnknown) X(GiftRecInvalid) X(GiftRecSelf) X(GiftRecHasGiftAlready) X(GiftRecNoGiftAllowed) \
    X(PrivateInventoryNotice) X(GiftRecDoesNotOwnBase) X(BRUnranked) X(BRUnrankInfo) X(RetrievingLB) X(NoLB) \
    X(AccountIsBanned) X(BRWarmup) X(BRWin5Flavor) X(BRWin2Flavor) X(BRWin1Flavor) X(BRFull) \
    X(BRLate) X(BRReward) X(MaxPlayersTrust) X(AllPlayersTrust) X(ContentModKey) X(YouHaveDisabledChat) \
    X(TrustExpl) X(TrustExpl1) X(TrustExpl2) X(TrustExpl3) X(TrustExpl4) X(TrustExpl5) \
    X(ModeDoesNotSupportStreaming) X(StreamVoteBoxTitle) X(StreamNextMod) X(StreamVoteMatch) X(YourStreamProvideWord) X(StreamProvideWord) \
    X(GameModeChanged) X(GameOptionsChanged) X(GameWordlistChanged) X(NotEnoughInk) X(PaletteColours) X(StreamWhisper) \
    X(StreamWords) X(TwitchVote) X(YTConnected) X(YTNoActiveChats) X(YTNoConnect) X(StreamTimeUp) \
    X(InvalidChar) X(MultiEraser) X(ConfirmLeavingGame) X(FestivalBundle_Title) X(UnlockZoeySkin_2025LNY) X(RedeemSuccess) \
    X(_2025LNYFestivalBundle) X(MailLoginErrorCredentials) X(MailLoginErrorTimeout) X(MailLoginErrorBanned) X(MailLoginErrorUnknown) X(MailSignupAlreadyInUse) \
    X(MailSignupSuccessConfirmMail) X(MailSignupInvalidMail) X(MailSignupInvalidPassword) X(MailSignupUnknownError) X(SignupPasswordRules) X(MailConfirmationSentAgain) \
    X(MailConfirmationNoAddress) X(MailConfirmationAlreadyVerified) X(MailConfirmationUnknownError) X(ConfirmationMailResendEnterAddress) X(ConfirmationMailResendSuccess) X(ConfirmationMailResendError) \
    X(ConfirmLogout) X(HintClose) X(GifError) X(GifExport) X(FailJoinBRML) X(GifSaved) \
    X(Error) X(UnknownErrorPrompt) X(AccessDeniedErrorPrompt) X(InternetErrorPrompt) X(UpdateGamePrompt) X(ReferralErrorUserNotFound) \
    X(ReferralErrorAlreadyHasReferrer) X(ReferralErrorEmptyOrInvalid) X(ReferralErrorOtherError) X(VerificationSuccess) X(VerificationFailed) X(Rewards) \
    X(RewardTypeSkin) X(RewardTypeChar) X(BadgeSingle) X(Buy) X(LoginFail) X(BrowserLoginPrompt) \
    X(BrowserSignUpPrompt) X(PerformMLCapaWarning) X(MLCapaSuccess) X(MLCapaFail) X(GoToInkPage) X(EnterCreatorCodePrompt) \
    X(CreatorKeyInvalid) X(CreatorExpired)
// clang-format on

namespace scrivora {

// Values follow from position: Public is 0, Private 1, Sound 2, and SaveScreenshot, which opens
// the second row, is 6. A member put in before Sound would make Sound 3 and shift all that follow,
// so a number kept from before would then mean another text. The enum is scoped, which keeps
// common words such as Error, Default and Title out of the surrounding namespace.
enum class TranslateKey : std::int32_t {
#define SCRIVORA_ENUM_MEMBER(name) name,
    // Each member must be a valid identifier, so none can start with a digit; the leading
    // underscore of _2025LNYFestivalBundle meets that rule and is part of its text too. Delete and
    // Default are allowed because keywords are case-sensitive. A name listed twice fails to
    // compile here.
    SCRIVORA_TRANSLATE_KEYS(SCRIVORA_ENUM_MEMBER)
#undef SCRIVORA_ENUM_MEMBER
};

// Makes the names reachable from the enum type alone, as EnumNames<TranslateKey>::kValues. The
// specialisation has to stay in the namespace of the primary template and be visible before any
// use that would instantiate it, so a forward declaration of the enum is not enough for code that
// needs the names.
template <>
struct EnumNames<TranslateKey> {
#define SCRIVORA_ENUM_ONE(name) 0,
    // Three members would give {0, 0, 0,} and a size of 3; the names themselves are ignored. The
    // count comes first because the type of kValues depends on it. It must match the list exactly:
    // a larger number would pad the array with pairs of value 0, which is Public, and an empty
    // name.
    static constexpr std::size_t kCount = std::initializer_list<int>{SCRIVORA_TRANSLATE_KEYS(SCRIVORA_ENUM_ONE)}.size();
#undef SCRIVORA_ENUM_ONE
// Chat becomes {TranslateKey::Chat, "Chat"}. The text is taken as spelled, while the enumerator
// beside it is open to macro expansion, so a macro named like a member and defined before this
// header would alter the enumerator but not the text. The undef afterwards matters because the
// sibling key headers define this same macro with their own enum in its body.
#define SCRIVORA_ENUM_NAME(name) {TranslateKey::name, #name},
    // Entry i holds the member of value i, since both follow the list: entry 3 is Chat. The outer
    // braces belong to std::array and the inner ones to the array it wraps; with a single pair,
    // the first {key, name} would be taken for that inner array. The views point at string
    // literals, so they stay valid for the whole run.
    static constexpr std::array<std::pair<TranslateKey, std::string_view>, kCount> kValues{
        {SCRIVORA_TRANSLATE_KEYS(SCRIVORA_ENUM_NAME)}};
#undef SCRIVORA_ENUM_NAME
};

}  // namespace scrivora
