// Loads the ordered label list once and answers labels by index, localised texts (English as
// fallback) and the round's next unused labels per difficulty.
#include "modes/ai/classifier/LabelDictionary.h"

#include <algorithm>

#include "app/text/SmartFormatter.h"
#include "app/text/StringTableDatabase.h"
#include "core/log/LogHelper.h"
#include "core/StrongRandom.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

namespace {

// Parses the ordered label list into an index-to-label table with easy and difficult pools, and
// answers texts and random picks from it. Load has to run first; until then the lookups by index
// find nothing. A label doubles as the key into the text tables: FindEntry fetches the text,
// ApplyPrefixFlag resolves its prefix part, and the public lookups choose what to return when
// either comes back empty.
constexpr const char* kEnglish = "en";

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

// Only the first call has an effect. Indices count the lines that are not blank:
// "cat,easy\n\ndog,hard" makes cat 0 and dog 1.
void LabelDictionary::Load(std::string_view orderedLabels) {
    if (initialised_) return;
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= orderedLabels.size()) {
        // The last line may lack a line break: find then gives npos, and the minimum turns that
        // into the end of the text.
        const std::size_t end = std::min(orderedLabels.find('\n', start), orderedLabels.size());
        const std::string_view line = orderedLabels.substr(start, end - start);
        if (!Trim(line).empty()) lines.push_back(line);
        start = end + 1;
    }
    labels_.clear();
    easyLabels_.clear();
    difficultLabels_.clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const auto index = static_cast<std::int16_t>(i);
        const std::size_t comma = line.find(',');
        if (comma == std::string_view::npos) {
            LogHelper::Warn("Label line " + std::to_string(i) +
                            " has no difficulty; taken as difficult: " + std::string(line));
            labels_.emplace_back(line);
            difficultLabels_.push_back(index);
            continue;
        }
        labels_.emplace_back(line.substr(0, comma));
        const std::string_view rest = line.substr(comma + 1);
        // Only the second field counts, trimmed, so "easy" before a carriage return still matches.
        // Any other word means difficult.
        const std::string_view difficulty = Trim(rest.substr(0, rest.find(',')));
        (difficulty == "easy" ? easyLabels_ : difficultLabels_).push_back(index);
    }
    labelCount_ = static_cast<std::int16_t>(labels_.size());
    initialised_ = true;
}

std::string LabelDictionary::GetLabelByIndex(int index) const {
    if (index < 0 || index >= labelCount_) return {};
    return labels_[static_cast<std::size_t>(index)];
}

int LabelDictionary::GetIndexByLabel(const std::string& label) const {
    const auto it = std::find(labels_.begin(), labels_.end(), label);
    return it == labels_.end() ? -1 : static_cast<int>(it - labels_.begin());
}

// `found` and `text` are separate answers: a key present with an empty text in every table that
// has it gives found with no text, which the index lookup logs differently from a missing key.
LabelDictionary::Entry LabelDictionary::FindEntry(const std::string& key) const {
    Entry entry;
    // The selected language first, English where it has no text.
    for (const std::string& locale : {texts_.SelectedLocale(), std::string(kEnglish)}) {
        const StringTable* table = texts_.GetTable(locale, ML_TABLE_NAME);
        if (!table) continue;
        const auto it = table->find(key);
        if (it == table->end()) continue;
        entry.found = true;
        entry.text = it->second;
        // An empty text does not end the search, so English can still fill it.
        if (!entry.text.empty()) break;
    }
    return entry;
}

// Each "{prefix:yes|no}" group is replaced by one of its halves: "{prefix:a |}dog" becomes "a dog"
// with the prefix and "dog" without. A group without its bar or closing brace ends the loop, and
// the rest of the entry is passed on as it stands.
std::string LabelDictionary::ApplyPrefixFlag(std::string_view entry, bool prefix) {
    static constexpr std::string_view kOpen = "{prefix:";
    std::string out;
    std::size_t pos = 0;
    while (pos < entry.size()) {
        const std::size_t open = entry.find(kOpen, pos);
        if (open == std::string_view::npos) break;
        const std::size_t bar = entry.find('|', open + kOpen.size());
        const std::size_t close = bar == std::string_view::npos ? bar : entry.find('}', bar);
        if (close == std::string_view::npos) break;
        out.append(entry.substr(pos, open - pos));
        const std::string_view yes = entry.substr(open + kOpen.size(), bar - open - kOpen.size());
        const std::string_view no = entry.substr(bar + 1, close - bar - 1);
        out.append(prefix ? yes : no);
        pos = close + 1;
    }
    out.append(entry.substr(std::min(pos, entry.size())));
    // What is left goes through the smart formatter for its escapes ("{{", "}}").
    SmartFormatResult formatted = SmartFormatter::Format(out, {});
    if (!formatted.ok) {
        LogHelper::Warn("ML label text could not be formatted (" + formatted.error + "): " + std::string(entry));
        return {};
    }
    return std::move(formatted.text);
}

// Gives an empty string, not the label, when there is no usable text; the overload taking a label
// falls back to the label itself.
std::string LabelDictionary::GetLocalisedLabel(int index, bool prependPrefix) const {
    if (index < 0 || index >= labelCount_) return {};
    const std::string& label = labels_[static_cast<std::size_t>(index)];
    const Entry entry = FindEntry(label);
    if (!entry.found) {
        LogHelper::Warn("No loc found for ML idx " + std::to_string(index) + ", " + label + ".");
        return {};
    }
    if (entry.text.empty()) {
        LogHelper::Warn("No loc found for ML key " + label + " (idx " + std::to_string(index) + ").");
        return {};
    }
    return ApplyPrefixFlag(entry.text, prependPrefix);
}

std::string LabelDictionary::GetLocalisedLabel(const std::string& label) const {
    const Entry entry = FindEntry(label);
    if (entry.text.empty()) {
        LogHelper::Warn("No loc found for ML key " + label + ". Returning untranslated string");
        return label;
    }
    std::string text = ApplyPrefixFlag(entry.text, false);
    return text.empty() ? label : text;
}

// The prefix is what remains of the prefixed text once the plain text is cut out: "a dog" without
// "dog" leaves "a ". Negative indices are taken as 0.
std::string LabelDictionary::GetPrefix(int index) const {
    index = std::max(index, 0);
    const std::string plain = GetLocalisedLabel(index, false);
    std::string withPrefix = GetLocalisedLabel(index, true);
    // An empty `plain` must not reach the loop: it would be found at every position, erase nothing
    // and never end.
    if (withPrefix.empty() || plain.empty()) return {};
    for (std::size_t at = withPrefix.find(plain); at != std::string::npos; at = withPrefix.find(plain, at)) {
        withPrefix.erase(at, plain.size());
    }
    return withPrefix;
}

// Draws from the labels of `from` that are neither excluded nor on the ignore list, and widens to
// all labels when that pool is used up.
std::int16_t LabelDictionary::Pick(const std::vector<std::int16_t>& from,
                                   const std::set<std::int16_t>& toExclude) const {
    const auto allowed = [&](std::int16_t i) {
        return !toExclude.contains(i) &&
               std::find(IgnoreLabelList.begin(), IgnoreLabelList.end(), i) == IgnoreLabelList.end();
    };
    std::vector<std::int16_t> left;
    std::copy_if(from.begin(), from.end(), std::back_inserter(left), allowed);
    if (left.empty()) {
        // None of that difficulty is left: any label this round has not used yet.
        for (std::int16_t i = 0; i < labelCount_; ++i) {
            if (allowed(i)) left.push_back(i);
        }
    }
    // With nothing left at all the answer is index 0, so the result is an index even then, though
    // possibly an excluded one.
    if (left.empty()) return 0;
    return left[static_cast<std::size_t>(StrongRandom::RandInt(random_, 0, static_cast<std::int32_t>(left.size())))];
}

std::int16_t LabelDictionary::GetEasyLabel(const std::set<std::int16_t>& toExclude) const {
    return Pick(easyLabels_, toExclude);
}

std::int16_t LabelDictionary::GetDifficultLabel(const std::set<std::int16_t>& toExclude) const {
    return Pick(difficultLabels_, toExclude);
}

// Run for its log: the lookups warn about missing texts and the results are dropped. GetPrefix
// looks a label up twice, so one missing text warns three times.
void LabelDictionary::ValidateLabels() const {
    for (int i = 0; i < labelCount_; ++i) {
        (void)GetLocalisedLabel(i, false);
        (void)GetPrefix(i);
    }
}

platform::TimedStep LabelDictionary::ValidateLabelsWhenReady(std::function<bool()> textsReady) const {
    // The default test captures `this`, so the dictionary has to outlive the step. It waits for
    // the English table, the fallback for every label, and is asked again each frame.
    if (!textsReady) textsReady = [this] { return texts_.GetTable(kEnglish, ML_TABLE_NAME) != nullptr; };
    while (!textsReady()) co_await platform::NextFrame();
    ValidateLabels();
}

}  // namespace scrivora
