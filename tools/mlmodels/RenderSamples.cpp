// Renders training drawings for the model maker: every label of the label list drawn by
// LabelSketcher, rasterised exactly as MLProcessor does (256 x 256, white, channels last) and
// averaged over 16 x 16 blocks per channel, which is what the classifier's first layers do.
//
//   scrivora-mlmodels-render <labels.txt> <drawings per label> <seed> <out file>
//
// Out file: "SCVS", then little-endian uint32 sample count, label count, feature count, then
// per sample a uint32 label index and the features as float32 in channel, row, column order.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "modes/ai/classifier/LabelDictionary.h"
#include "modes/ai/classifier/LabelSketcher.h"
#include "modes/ai/classifier/MLProcessor.h"
#include "app/text/StringTableDatabase.h"

namespace {

constexpr int kBlock = 16;
constexpr int kSide = scrivora::MLProcessor::IMAGE_SIZE;
constexpr int kPooled = kSide / kBlock;
constexpr int kChannels = 3;

void PutU32(std::ofstream& out, std::uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8U),
                                static_cast<unsigned char>(v >> 16U), static_cast<unsigned char>(v >> 24U)};
    out.write(reinterpret_cast<const char*>(b), 4);
}

std::vector<float> Pool(const std::vector<float>& array) {
    std::vector<float> pooled(static_cast<std::size_t>(kChannels * kPooled * kPooled), 0.0f);
    const float* in = array.data();
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x, in += kChannels) {
            const int cell = (y / kBlock) * kPooled + x / kBlock;
            for (int c = 0; c < kChannels; ++c) pooled[static_cast<std::size_t>(c * kPooled * kPooled + cell)] += in[c];
        }
    }
    for (float& v : pooled) v /= kBlock * kBlock;
    return pooled;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: " << argv[0] << " <labels.txt> <drawings per label> <seed> <out file>\n";
        return 2;
    }
    std::ifstream list(argv[1]);
    if (!list) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(list), {}};
    scrivora::StringTableDatabase texts({"en"});
    scrivora::LabelDictionary labels(texts);
    labels.Load(text);
    const int perLabel = std::stoi(argv[2]);
    scrivora::SketchRandom random(std::stoull(argv[3]));
    for (int i = 0; i < labels.LabelCount(); ++i) {
        if (!scrivora::LabelSketcher::CanSketch(labels.GetLabelByIndex(i))) {
            std::cerr << "no sketch for label " << labels.GetLabelByIndex(i) << "\n";
            return 1;
        }
    }
    std::ofstream out(argv[4], std::ios::binary);
    out.write("SCVS", 4);
    PutU32(out, static_cast<std::uint32_t>(perLabel * labels.LabelCount()));
    PutU32(out, static_cast<std::uint32_t>(labels.LabelCount()));
    PutU32(out, static_cast<std::uint32_t>(kChannels * kPooled * kPooled));
    for (int n = 0; n < perLabel; ++n) {
        for (int i = 0; i < labels.LabelCount(); ++i) {
            const auto lines = scrivora::LabelSketcher::Sketch(labels.GetLabelByIndex(i), random);
            const auto bitmap = scrivora::MLProcessor::Render(lines);
            const auto pooled = Pool(scrivora::MLProcessor::CreateArrayFromBitmap(bitmap, true));
            PutU32(out, static_cast<std::uint32_t>(i));
            out.write(reinterpret_cast<const char*>(pooled.data()),
                      static_cast<std::streamsize>(pooled.size() * sizeof(float)));
        }
    }
    out.close();
    if (!out) {
        std::cerr << "cannot write " << argv[4] << "\n";
        return 1;
    }
    return 0;
}
