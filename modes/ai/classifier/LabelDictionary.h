#pragma once
// The classifier's label list: the ordered labels whose positions are the classifier's output
// indices, split into easy and difficult ones, with their texts in the player's language
// (string table "MLLabels"). The ML mode draws its word choices from it.
//
// The list file is text, one label a line: "<label>,<difficulty>[,ignored...]". Blank lines
// do not count. The text before the first comma is the label and its key in "MLLabels"; the
// label is easy when the second field, trimmed, is exactly "easy". A line without a comma is
// kept as a difficult label whose whole line is its text (with a warning): dropping it would
// shift every later index against the classifier's outputs.
//
// A "MLLabels" entry is a text with one flag, the prefix (the article, where the language has
// one): "{prefix:a |}circle" reads "a circle" with the flag and "circle" without. The part
// after the colon is the text for true, after the bar the text for false. Main thread only.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/TimedStep.h"

namespace scrivora {

class RandomByteSource;
class StringTableDatabase;

class LabelDictionary {
public:
    static constexpr const char* ML_TABLE_NAME = "MLLabels";

    // `texts` outlives this object; labels are looked up in its selected locale, then English.
    // Picks draw from `random` (outlives this object too); null: the cryptographic source.
    explicit LabelDictionary(const StringTableDatabase& texts, RandomByteSource* random = nullptr)
        : texts_(texts), random_(random) {}

    // Loads the list file once; a second call keeps the first list.
    void Load(std::string_view orderedLabels);
    bool Initialised() const { return initialised_; }
    std::int16_t LabelCount() const { return labelCount_; }
    const std::vector<std::int16_t>& EasyLabels() const { return easyLabels_; }
    const std::vector<std::int16_t>& DifficultLabels() const { return difficultLabels_; }
    std::vector<std::int16_t> IgnoreLabelList;  // never offered as a choice

    // The label text of an index; empty outside 0 .. LabelCount - 1.
    std::string GetLabelByIndex(int index) const;
    // The label index of a label text, or -1.
    int GetIndexByLabel(const std::string& label) const;
    std::string GetLocalisedLabel(int index, bool prependPrefix) const;
    // A label named by its text (a service's answer); the label itself when it has no text.
    std::string GetLocalisedLabel(const std::string& label) const;
    // Only the prefix of a label in the current language ("a " for "a circle").
    std::string GetPrefix(int index) const;

    // A random easy or difficult label not in `toExclude` nor ignored. When none is left the
    // pick falls back to any label not excluded nor ignored, and only then to 0.
    std::int16_t GetEasyLabel(const std::set<std::int16_t>& toExclude) const;
    std::int16_t GetDifficultLabel(const std::set<std::int16_t>& toExclude) const;

    // Resolves the text and prefix of every label once, which warns about every missing text.
    void ValidateLabels() const;
    // The same as a timed step for a component to start at scene start: waits a frame at a
    // time until `textsReady` (the text lookup started and "MLLabels" loaded; empty: until
    // the English "MLLabels" table exists), then validates.
    platform::TimedStep ValidateLabelsWhenReady(std::function<bool()> textsReady = {}) const;

    // Fills the "{prefix:yes|no}" choices of an entry for the flag.
    static std::string ApplyPrefixFlag(std::string_view entry, bool prefix);

private:
    struct Entry {
        std::string text;
        bool found = false;
    };
    Entry FindEntry(const std::string& key) const;
    std::int16_t Pick(const std::vector<std::int16_t>& from, const std::set<std::int16_t>& toExclude) const;

    const StringTableDatabase& texts_;
    RandomByteSource* random_;
    bool initialised_ = false;
    std::int16_t labelCount_ = -1;
    std::vector<std::int16_t> easyLabels_;
    std::vector<std::int16_t> difficultLabels_;
    std::vector<std::string> labels_;  // by index
};

}  // namespace scrivora
