#pragma once
// One word list: a titled list of prompt words in one language. It is at once the content
// of a word-list file (one compact JSON object, keys in the order below) and a message of
// the word-list hub (Protocol Buffers fields 1 to 11). The built-in lists of the word
// loader are shipped in the same JSON form. Its own small library (scrivora_wordlist), so
// the match framework and the sketchbook both use it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/party/MatchEnums.h"
#include "platform/codec/ProtoFields.h"
#include "platform/runtime/FileStatus.h"

namespace scrivora {

class ZoIO;

enum class ContentFlag : std::int32_t { Ok = 0, Restricted = 1, Blocked = 2 };

enum class WordlistStatus : std::int32_t {
    Internal = 0,
    OwnOnlyLocal = 1,
    OwnPublished = 2,
    Remote = 3,
    RemoteDeleted = 4
};

class ZoWordlist {
public:
    static constexpr std::size_t WORDLIST_CODE_LENGTH = 10;
    static constexpr std::size_t MIN_WORDSET_WORDS = 80;
    // Ids below this number are built-in lists.
    static constexpr std::int32_t kInternalIdLimit = 20;

    std::string Id;
    std::string Name;
    std::string Description;
    std::string CreatedById;
    std::string CreatedByNick;
    std::int64_t CreatedAt = 0;  // ticks: 100 ns since 0001-01-01, local wall clock
    std::int64_t UpdatedAt = 0;
    Language Lang = Language::English;
    std::vector<std::string> Words;
    std::int32_t Popularity = 0;
    ContentFlag Flag = ContentFlag::Ok;
    // Not in the file or any message.
    std::string SaveId;
    // Entries of the file's "Words" that were null: kept out of Words, counted so the
    // word loader can report them.
    std::size_t AbsentWordCount = 0;

    // Derived on every read; localPlayerId is the player's account id.
    WordlistStatus Status(std::string_view localPlayerId) const;
    bool Own(std::string_view localPlayerId) const;
    // True when the id parses as a 32-bit decimal integer below 20.
    static bool IsInternal(std::string_view id);

    // "[ID '..' / SaveId '..' / Owner '..' (Own: ..) / WordlistName '..' / WordCount n /
    // Created '..' / Updated '..']"
    std::string ToString(std::string_view localPlayerId = {}) const;

    // The file form: compact JSON, keys Id, Name, Description, CreatedById, CreatedByNick,
    // CreatedAt, UpdatedAt, Lang, Words, Popularity, Flag. SaveId is not written.
    std::string ToJson() const;
    // Missing keys keep the defaults, unknown keys are ignored; nothing and a reason when
    // the text is not a JSON object or a key has the wrong type.
    static std::optional<ZoWordlist> FromJson(std::string_view text, std::string& error);
    // Reads and parses a word-list file; SaveId becomes the file's base name.
    static std::optional<ZoWordlist> FromFile(const std::filesystem::path& path, std::string& error);

    // A new random SaveId: a GUID in its 36-character hyphenated lower-case form (left as
    // it was, logged, when the random source fails).
    void AssignTemp();
    // Writes the file form atomically: to the own file named by SaveId (a list without one
    // gets a new GUID first), or with `cached` to "cached/<Id>.zowl", in `files`. An Id or SaveId that
    // may not name a file is refused (logged) without writing.
    platform::FileStatus Save(ZoIO& files, bool cached);

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using W = ZoWordlist;
        return Fields(Field(1, "Id", &W::Id), Field(2, "Name", &W::Name), Field(3, "Description", &W::Description),
                      Field(4, "CreatedById", &W::CreatedById), Field(5, "CreatedByNick", &W::CreatedByNick),
                      Field(6, "CreatedAt", &W::CreatedAt), Field(7, "UpdatedAt", &W::UpdatedAt),
                      Field(8, "Lang", &W::Lang), Field(9, "Words", &W::Words), Field(10, "Popularity", &W::Popularity),
                      Field(11, "Flag", &W::Flag));
    }
};

}  // namespace scrivora
