// Renders labelled drawings for the model maker, each rasterised by MLProcessor::Render as the
// game does and reduced to the classifier's first layer: the ink (1 - mean of the three
// channels / 255) of the 256 x 256 picture, the maximum of each 8 x 8 block.
//
//   scrivora-mlmodels-render sketches <labels.txt> <drawings per label> <seed> <out file>
//       training drawings: LabelSketcher's, augmented (SketchAugment)
//   scrivora-mlmodels-render strokes <labels.txt> <folder> <out file>
//       the stroke files <label>_<n>.txt of the folder, put on the ML canvas as a player's
//       strokes are (0..1 of the canvas's width and height, the default brush, black)
//
// Out file: "SCVS", then little-endian uint32 sample count, label count, feature count, then
// per sample a uint32 label index and the features as float32 in row, column order.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "app/text/StringTableDatabase.h"
#include "modes/ai/classifier/LabelDictionary.h"
#include "modes/ai/classifier/LabelSketcher.h"
#include "modes/ai/classifier/MLProcessor.h"
#include "tools/mlmodels/ModelInputs.h"
#include "tools/mlmodels/SketchAugment.h"

namespace {

struct Sample {
    std::uint32_t label;
    std::vector<float> features;
};

void PutU32(std::ofstream& out, std::uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8U),
                                static_cast<unsigned char>(v >> 16U), static_cast<unsigned char>(v >> 24U)};
    out.write(reinterpret_cast<const char*>(b), 4);
}

std::vector<float> Features(const std::vector<scrivora::LineInformation>& lines) {
    return scrivora::mlmodels::InkGrid(
        scrivora::MLProcessor::CreateArrayFromBitmap(scrivora::MLProcessor::Render(lines), /*useRgb=*/true));
}

bool Write(const std::string& path, const std::vector<Sample>& samples, int labels) {
    std::ofstream out(path, std::ios::binary);
    out.write("SCVS", 4);
    PutU32(out, static_cast<std::uint32_t>(samples.size()));
    PutU32(out, static_cast<std::uint32_t>(labels));
    PutU32(out, static_cast<std::uint32_t>(scrivora::mlmodels::kInkGrid * scrivora::mlmodels::kInkGrid));
    for (const Sample& s : samples) {
        PutU32(out, s.label);
        out.write(reinterpret_cast<const char*>(s.features.data()),
                  static_cast<std::streamsize>(s.features.size() * sizeof(float)));
    }
    out.close();
    return static_cast<bool>(out);
}

int Usage(const char* self) {
    std::cerr << "usage: " << self << " sketches <labels.txt> <drawings per label> <seed> <out file>\n"
              << "       " << self << " strokes <labels.txt> <folder> <out file>\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!((mode == "sketches" && argc == 6) || (mode == "strokes" && argc == 5))) return Usage(argv[0]);
    std::ifstream list(argv[2]);
    if (!list) {
        std::cerr << "cannot read " << argv[2] << "\n";
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(list), {}};
    scrivora::StringTableDatabase texts({"en"});
    scrivora::LabelDictionary labels(texts);
    labels.Load(text);
    std::vector<Sample> samples;
    if (mode == "sketches") {
        for (int i = 0; i < labels.LabelCount(); ++i) {
            if (!scrivora::LabelSketcher::CanSketch(labels.GetLabelByIndex(i))) {
                std::cerr << "no sketch for label " << labels.GetLabelByIndex(i) << "\n";
                return 1;
            }
        }
        const int perLabel = std::stoi(argv[3]);
        scrivora::SketchRandom random(std::stoull(argv[4]));
        for (int n = 0; n < perLabel; ++n)
            for (int i = 0; i < labels.LabelCount(); ++i)
                samples.push_back({static_cast<std::uint32_t>(i),
                                   Features(scrivora::mlmodels::AugmentedSketch(labels.GetLabelByIndex(i), random))});
    } else {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(argv[3]))
            if (entry.path().extension() == ".txt") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            const std::string name = file.stem().string();
            const std::string label = name.substr(0, name.rfind('_'));
            int index = -1;
            for (int i = 0; i < labels.LabelCount(); ++i)
                if (labels.GetLabelByIndex(i) == label) index = i;
            std::ifstream in(file);
            const auto lines = scrivora::mlmodels::CanvasStrokes(std::string(std::istreambuf_iterator<char>(in), {}));
            if (index < 0 || lines.empty()) {
                std::cerr << file << ": no label '" << label << "' or no strokes\n";
                return 1;
            }
            samples.push_back({static_cast<std::uint32_t>(index), Features(lines)});
        }
    }
    if (!Write(argv[argc - 1], samples, labels.LabelCount())) {
        std::cerr << "cannot write the samples\n";
        return 1;
    }
    return 0;
}
