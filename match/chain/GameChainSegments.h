#pragma once
// The segments of a game chain: a start (the word the first drawer draws), then
// alternately a drawing and the word guessed from it.
//
// On the wire a segment is a GameChainSegment message that carries exactly one subtype
// field: 10 a picked start, 20 a proposed start, 30 an audience start, 40 a drawing,
// 50 a guess; the field holds the class's own fields. A message naming none of them does
// not decode (the base class is abstract). See docs/match-records.md.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <typeinfo>

#include "drawing/GameSpecialMode.h"
#include "net/sync/SyncEnums.h"
#include "platform/codec/ProtoFields.h"

namespace scrivora {

class GameChainStartPickedWord;
class GameChainStartProposedWord;
class GameChainStartStreamProposedWord;
class GameDrawing;
class GameWord;

// Every segment: compared and updated only with data of its own class.
class GameChainSegment {
public:
    virtual ~GameChainSegment() = default;

    // The class name, as log lines print it.
    virtual std::string_view ClassName() const = 0;
    virtual std::string ToString() const = 0;
    // True when `other` is of exactly this class and every field is equal.
    virtual bool IsEqualTo(const GameChainSegment& other) const = 0;
    // Copies every field from `newData` when it is of exactly this class; else nothing.
    virtual void Update(const GameChainSegment& newData) = 0;

    bool SameClassAs(const GameChainSegment& other) const { return typeid(*this) == typeid(other); }

    using ProtoSubtypes =
        platform::proto::SubtypeList<GameChainSegment, platform::proto::Subtype<10, GameChainStartPickedWord>,
                                     platform::proto::Subtype<20, GameChainStartProposedWord>,
                                     platform::proto::Subtype<30, GameChainStartStreamProposedWord>,
                                     platform::proto::Subtype<40, GameDrawing>, platform::proto::Subtype<50, GameWord>>;
    static constexpr auto ProtoFields() { return platform::proto::Fields(); }

protected:
    GameChainSegment() = default;
    GameChainSegment(const GameChainSegment&) = default;
    GameChainSegment& operator=(const GameChainSegment&) = default;
};

// A segment that can begin a chain.
class IGameChainStart {
public:
    virtual ~IGameChainStart() = default;
    virtual const std::string& GetStartWord() const = 0;
    virtual bool WasRandomWord() const = 0;
    virtual GameSpecialMode GetDrawingMode() const = 0;
};

namespace chain_detail {

// IsEqualTo and Update of a concrete segment D from its Tie() of fields.
template <class D>
class SegmentOf : public GameChainSegment {
public:
    using ProtoBase = GameChainSegment;

    bool IsEqualTo(const GameChainSegment& other) const override {
        if (!SameClassAs(other)) return false;
        return Self().Tie() == static_cast<const D&>(other).Tie();
    }
    void Update(const GameChainSegment& newData) override {
        if (!SameClassAs(newData)) return;
        static_cast<D&>(*this) = static_cast<const D&>(newData);
    }
    std::string_view ClassName() const override { return D::kClassName; }

private:
    const D& Self() const { return static_cast<const D&>(*this); }
};

}  // namespace chain_detail

// A start whose word the starter picked (or that a Sync or ML turn drew).
class GameChainStartPickedWord final : public chain_detail::SegmentOf<GameChainStartPickedWord>,
                                       public IGameChainStart {
public:
    static constexpr std::string_view kClassName = "GameChainStartPickedWord";
    std::string ChainStartWord;
    GameSpecialMode DrawingMode = GameSpecialMode::Normal;

    GameChainStartPickedWord() = default;
    explicit GameChainStartPickedWord(std::string word, GameSpecialMode mode = GameSpecialMode::Normal)
        : ChainStartWord(std::move(word)), DrawingMode(mode) {}

    const std::string& GetStartWord() const override { return ChainStartWord; }
    bool WasRandomWord() const override { return false; }
    GameSpecialMode GetDrawingMode() const override { return DrawingMode; }
    std::string ToString() const override;

    auto Tie() const { return std::tie(ChainStartWord, DrawingMode); }
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "ChainStartWord", &GameChainStartPickedWord::ChainStartWord),
                      Field(2, "DrawingMode", &GameChainStartPickedWord::DrawingMode));
    }
};

// A start whose word a neighbour proposed to the starter.
class GameChainStartProposedWord final : public chain_detail::SegmentOf<GameChainStartProposedWord>,
                                         public IGameChainStart {
public:
    static constexpr std::string_view kClassName = "GameChainStartProposedWord";
    std::string ChainStartWord;
    std::string WordTheChainStarterWasProposed;
    std::uint8_t ProposedWordAuthorIdx = 0;
    bool NeighbourDidNotProposeWord = false;
    bool ChainStarterUsedRandomWordInsteadOfProposedWord = false;
    GameSpecialMode DrawingMode = GameSpecialMode::Normal;

    const std::string& GetStartWord() const override { return ChainStartWord; }
    bool WasRandomWord() const override { return ChainStarterUsedRandomWordInsteadOfProposedWord; }
    GameSpecialMode GetDrawingMode() const override { return DrawingMode; }
    std::string ToString() const override;

    auto Tie() const {
        return std::tie(ChainStartWord, WordTheChainStarterWasProposed, ProposedWordAuthorIdx,
                        NeighbourDidNotProposeWord, ChainStarterUsedRandomWordInsteadOfProposedWord, DrawingMode);
    }
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using S = GameChainStartProposedWord;
        return Fields(Field(1, "ChainStartWord", &S::ChainStartWord),
                      Field(2, "WordTheChainStarterWasProposed", &S::WordTheChainStarterWasProposed),
                      Field(3, "ProposedWordAuthorIdx", &S::ProposedWordAuthorIdx),
                      Field(4, "NeighbourDidNotProposeWord", &S::NeighbourDidNotProposeWord),
                      Field(5, "ChainStarterUsedRandomWordInsteadOfProposedWord",
                            &S::ChainStarterUsedRandomWordInsteadOfProposedWord),
                      Field(6, "DrawingMode", &S::DrawingMode));
    }
};

// A start whose word the stream audience proposed.
class GameChainStartStreamProposedWord final : public chain_detail::SegmentOf<GameChainStartStreamProposedWord>,
                                               public IGameChainStart {
public:
    static constexpr std::string_view kClassName = "GameChainStartStreamProposedWord";
    std::string ChainStartWord;
    std::string WordTheChainStarterWasProposed;
    bool IsWordFromStreamAudience = false;
    std::string AuthorName;
    Platform StreamPlatform = Platform::None;
    bool ChainStarterUsedRandomWordInsteadOfProposedWord = false;
    GameSpecialMode DrawingMode = GameSpecialMode::Normal;

    const std::string& GetStartWord() const override { return ChainStartWord; }
    bool WasRandomWord() const override { return ChainStarterUsedRandomWordInsteadOfProposedWord; }
    GameSpecialMode GetDrawingMode() const override { return DrawingMode; }
    std::string ToString() const override;

    auto Tie() const {
        return std::tie(ChainStartWord, WordTheChainStarterWasProposed, IsWordFromStreamAudience, AuthorName,
                        StreamPlatform, ChainStarterUsedRandomWordInsteadOfProposedWord, DrawingMode);
    }
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using S = GameChainStartStreamProposedWord;
        return Fields(Field(1, "ChainStartWord", &S::ChainStartWord),
                      Field(2, "WordTheChainStarterWasProposed", &S::WordTheChainStarterWasProposed),
                      Field(3, "IsWordFromStreamAudience", &S::IsWordFromStreamAudience),
                      Field(4, "AuthorName", &S::AuthorName), Field(5, "StreamPlatform", &S::StreamPlatform),
                      Field(6, "ChainStarterUsedRandomWordInsteadOfProposedWord",
                            &S::ChainStarterUsedRandomWordInsteadOfProposedWord),
                      Field(7, "DrawingMode", &S::DrawingMode));
    }
};

// One drawing turn: who drew, and the drawing's id in the drawing store.
class GameDrawing final : public chain_detail::SegmentOf<GameDrawing> {
public:
    static constexpr std::string_view kClassName = "GameDrawing";
    std::uint8_t DrawerIdx = 0;
    std::int32_t DrawingId = 0;

    GameDrawing() = default;
    GameDrawing(std::uint8_t drawer, std::int32_t drawingId) : DrawerIdx(drawer), DrawingId(drawingId) {}

    std::string ToString() const override;
    auto Tie() const { return std::tie(DrawerIdx, DrawingId); }
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "DrawerIdx", &GameDrawing::DrawerIdx), Field(2, "DrawingId", &GameDrawing::DrawingId));
    }
};

// One guessing turn: who guessed, the guess, and whether it was filled in for them.
class GameWord final : public chain_detail::SegmentOf<GameWord> {
public:
    static constexpr std::string_view kClassName = "GameWord";
    std::uint8_t WordAuthorIdx = 0;
    std::string Word;
    bool AuthorSubmittedEmpty = false;

    GameWord() = default;
    GameWord(std::uint8_t author, std::string word, bool submittedEmpty = false)
        : WordAuthorIdx(author), Word(std::move(word)), AuthorSubmittedEmpty(submittedEmpty) {}

    std::string ToString() const override;
    auto Tie() const { return std::tie(WordAuthorIdx, Word, AuthorSubmittedEmpty); }
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "WordAuthorIdx", &GameWord::WordAuthorIdx), Field(2, "Word", &GameWord::Word),
                      Field(3, "AuthorSubmittedEmpty", &GameWord::AuthorSubmittedEmpty));
    }
};

// "None", "Twitch", "YouTube", or the number of another value.
std::string StreamPlatformName(Platform platform);

// The segment as a chain start, or null.
inline const IGameChainStart* AsChainStart(const GameChainSegment* segment) {
    return dynamic_cast<const IGameChainStart*>(segment);
}

}  // namespace scrivora
