// Raster and vector export: reference masks of small fixture drawings, the PNG's
// encoding checked with libpng and zlib, and SVG documents parsed with expat.
#include <gtest/gtest.h>

#include <expat.h>
#include <png.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <map>
#include <fstream>
#include <iterator>
#include <regex>
#include <thread>

#include "drawing/BitmapCreator.h"
#include "drawing/CpuRasterizer.h"
#include "drawing/PNGExport.h"
#include "drawing/SVGExporter.h"
#include "testsupport/TempDir.h"

namespace scrivora {
namespace {

using Mask = std::vector<std::string>;
using Lines = std::vector<LineInformation>;

// Layer and SortingOrder keep their constructed values, so a test that depends on drawing order
// sets them itself.
LineInformation Record(DrawElementT type, std::vector<SerializableV2> points, std::uint8_t brush,
                       std::int32_t color = 0x000000) {
    LineInformation line;
    line.DrawElementType = type;
    line.Points = std::move(points);
    line.BrushSize = brush;
    line.Color = color;
    return line;
}

// Box (0, 0)..(16, 8) onto 16 x 8 pixels: world x is the pixel x, world y is 8 - row.
platform::RgbaImage Small(const std::vector<LineInformation>& lines, float brushFac = 1.0f) {
    // One world unit is one pixel here, and the background is opaque white because the transparent
    // flag is false.
    return BitmapCreator::CreateCanvas(lines, {16, 8}, {0, 0}, {16, 8}, false, brushFac, 1.0f);
}

// Renders the image as text, one string per row from the top. Just the red channel is looked at,
// so a mask fixture needs a colour whose red is below 255; the default black qualifies.
Mask ToMask(const platform::RgbaImage& image) {
    Mask rows;
    for (std::uint32_t y = 0; y < image.height; ++y) {
        std::string row;
        for (std::uint32_t x = 0; x < image.width; ++x) row += image.Pixel(x, y)[0] == 255 ? '.' : '#';
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A line's BrushSize is its full width, a disc's is its radius. The stroke of width 2 at y 4 fills
// rows 3 and 4, and its round ends reach past x 3 and 12 to columns 2 and 12. For the disc of
// radius 3, row 1 lies 2.5 from the centre, which leaves 1.66 to each side and so columns 6 to 9.
TEST(BitmapCreatorTest, ReferenceMasks) {
    // Masks computed independently from the rule "a pixel is painted when its centre
    // lies inside the shape".
    EXPECT_EQ(ToMask(Small({Record(DrawElementT::Line, {{3, 4}, {12, 4}}, 2)})),
              (Mask{"................", "................", "................", "..###########...", "..###########...",
                    "................", "................", "................"}));
    EXPECT_EQ(ToMask(Small({Record(DrawElementT::Disc, {{8, 4}}, 3)})),
              (Mask{"................", "......####......", ".....######.....", ".....######.....", ".....######.....",
                    ".....######.....", "......####......", "................"}));
    // Sample centres decide the edge rows: row 7 is sampled at y 0.5, below the lowest vertex at
    // 0.9, and stays empty, while row 1 at y 6.5 just catches the tip at 6.8.
    EXPECT_EQ(ToMask(Small({Record(DrawElementT::Fill, {{2.2f, 0.9f}, {14.1f, 1.1f}, {8.3f, 6.8f}}, 0)}, 0.05f)),
              (Mask{"................", "........#.......", ".......###......", "......#####.....", ".....#######....",
                    "....#########...", "...###########..", "................"}));
    // Too few points draw nothing; points that are not finite are skipped.
    EXPECT_EQ(ToMask(Small({Record(DrawElementT::Line, {{3, 4}}, 4), Record(DrawElementT::Disc, {}, 4),
                            Record(DrawElementT::Line, {{NAN, 4}, {5, INFINITY}}, 4),
                            Record(DrawElementT::Fill, {{NAN, 0}, {1, NAN}, {INFINITY, 1}}, 4)})),
              Mask(8, "................"));
    // The drawing's own extent, proportions kept: (10, 10)..(20, 15) onto 16 x 16.
    const platform::RgbaImage normalised = BitmapCreator::CreateNormalised(
        Lines{Record(DrawElementT::Line, {{10, 10}, {20, 15}}, 1)}, {16, 16}, true, 1.0f, 1.0f);
    // The extent is 10 by 5, so the width sets the scale at 1.6 pixels per unit. The height then
    // takes 8 of the 16 rows, counted from the bottom.
    EXPECT_EQ(normalised.Pixel(0, 15)[3], 255);  // (10, 10) at the bottom left
    EXPECT_EQ(normalised.Pixel(15, 8)[3], 255);  // (20, 15) half way up on the right
    // The upper half is left over by the kept proportions and stays transparent.
    EXPECT_EQ(normalised.Pixel(15, 1)[3], 0);
}

TEST(BitmapCreatorTest, NonZeroWindingFillsThePentagramCentre) {
    std::vector<SerializableV2> star;
    for (int i = 0; i < 5; ++i) {
        const float angle = 1.5707964f + static_cast<float>(i) * 2.0f * 2.5132742f;
        star.push_back(SerializableV2{8.0f + 3.8f * std::cos(angle), 4.0f + 3.8f * std::sin(angle)});
    }
    const platform::RgbaImage image = Small({Record(DrawElementT::Shape, star, 0)}, 0.0f);
    EXPECT_EQ(image.Pixel(8, 4)[0], 0);  // even-odd would leave the centre empty
    EXPECT_EQ(image.Pixel(0, 0)[0], 255);
}

TEST(BitmapCreatorTest, OrderAndPlacement) {
    // The list passes the strokes in the reverse of their layer order, and the layer 0 stroke has
    // the far higher SortingOrder. The layer must outrank both for the red stroke to end on top.
    LineInformation top = Record(DrawElementT::Line, {{8, 0}, {8, 8}}, 2, 0xFF0000);
    top.Layer = 2;
    top.SortingOrder = 5;
    LineInformation bottom = Record(DrawElementT::Line, {{0, 4}, {16, 4}}, 2, 0x0000FF);
    bottom.Layer = 0;
    bottom.SortingOrder = 900;
    LineInformation unlayered = Record(DrawElementT::Line, {{0, 4}, {16, 4}}, 4, 0x00FF00);
    platform::RgbaImage image = Small({top, bottom, unlayered});
    // Red is 255 here just if the vertical stroke covers the blue and green ones, whose red is 0.
    EXPECT_EQ(image.Pixel(8, 4)[0], 255);  // layer 2 last
    // Row 4 is sampled at y 3.5, inside both horizontal strokes. The green one has no blue, so a
    // blue of 255 shows which was painted later.
    EXPECT_EQ(image.Pixel(2, 4)[2], 255);  // layer 0 over the record without a layer
    // Row 2 is sampled at y 5.5, which is 1.5 from the axis: outside the blue half width of 1 and
    // inside the green one of 2.
    EXPECT_EQ(image.Pixel(2, 2)[1], 255);  // the wider unlayered stroke shows beside it

    // Within a layer a fill goes first, even with a higher sorting order.
    LineInformation fill = Record(DrawElementT::Fill, {{0, 0}, {16, 0}, {16, 8}, {0, 8}}, 0, 0x00FF00);
    fill.SortingOrder = 900;
    LineInformation stroke = Record(DrawElementT::Line, {{0, 4}, {16, 4}}, 2, 0x0000FF);
    stroke.SortingOrder = 5;
    image = Small({stroke, fill});
    // Both records lack a layer, so the kind of element decides before SortingOrder does; the
    // fill's 900 would otherwise put it over the stroke.
    EXPECT_EQ(image.Pixel(4, 4)[2], 255);
    EXPECT_EQ(image.Pixel(4, 1)[1], 255);

    // A box that does not straddle 0 is scaled by max - min.
    image =
        BitmapCreator::CreateCanvas(Lines{Record(DrawElementT::Disc, {{4, 3}}, 1)}, {8, 4}, {2, 2}, {6, 4}, true, 1, 1);
    // The box is 4 by 2 units on 8 by 4 pixels, so the scale is 2 and the disc's centre lands at
    // (4, 2). This pixel's centre is about 0.7 away from it.
    EXPECT_EQ(image.Pixel(3, 1)[3], 255);
    EXPECT_EQ(image.Pixel(0, 3)[3], 0);

    // The corners of the full-size box map to pixels (0, 2250) and (4096, 0).
    const auto& config = PNGExport::DefaultConfig();
    image = BitmapCreator::CreateCanvas(
        Lines{Record(DrawElementT::Disc, {{-9.0f, -5.15f}}, 10), Record(DrawElementT::Disc, {{9.0f, 5.15f}}, 10)},
        config.PngResolution, config.WorldCoordsPointMin, config.WorldCoordsPointMax, false, config.BrushFac,
        config.DiscFac);
    // Samples about 3.5 pixels in from the corner on both axes together. The two discs sit in
    // opposite corners, so a missing vertical flip would leave both samples white.
    EXPECT_EQ(image.Pixel(2, 2247)[0], 0);
    EXPECT_EQ(image.Pixel(4093, 2)[0], 0);
    EXPECT_EQ(image.Pixel(2048, 1125)[0], 255);
}

TEST(BitmapCreatorTest, BandsOnThreadsPaintThePixelsOfOnePass) {
    // Shapes across band borders, in an order where later ones cover earlier ones.
    Lines lines;
    for (int i = 0; i < 12; ++i) {
        // Groups start 300 pixels apart and each fill reaches 90 pixels to the left, over the
        // shapes of the group before. The colours vary with i, so a changed order changes pixels.
        const float x = 100.0f + 300.0f * static_cast<float>(i);
        lines.push_back(Record(DrawElementT::Line, {{x, 20}, {x + 250, 2200}, {x + 40, 1100}}, 9, 0x100000 * i + 7));
        lines.push_back(Record(DrawElementT::Disc, {{x + 120, 140.0f * static_cast<float>(i) + 60}}, 90, 0x00FF00 + i));
        lines.push_back(Record(DrawElementT::Fill, {{x, 2240}, {x + 280, 1500}, {x - 90, 300}}, 0, 0x0000FF - i));
    }
    // Coordinates are already pixels here; no world box is passed.
    const platform::RgbaImage banded = BitmapCreator::Create(lines, {4096, 2250}, false, 2.35f, 1.0f);
    // The reference picture: the same primitives on this thread with no RowBand, painted strictly
    // in list order. Equality therefore also holds Create to list order, without the fills-first
    // sorting that CreateCanvas shows.
    platform::RgbaImage onePass(4096, 2250);
    BitmapCreator::ApplyBG(onePass, false);
    for (const auto& line : lines) {
        if (line.DrawElementType == DrawElementT::Line) BitmapCreator::DrawLine(onePass, line, 2.35f);
        else if (line.DrawElementType == DrawElementT::Disc)
            BitmapCreator::DrawDisc(onePass, line, 1.0f);
        else
            BitmapCreator::DrawShape(onePass, line, 2.35f);
    }
    EXPECT_TRUE(banded.pixels == onePass.pixels);

    // A band paints only its rows.
    platform::RgbaImage image(8, 8);
    {
        // The band is half open, rows 2, 3 and 4. The calls below are not handed it: it takes
        // effect by being alive, so it has to be constructed before they run.
        CpuRasterizer::RowBand band(2, 5);
        BitmapCreator::ApplyBG(image, false);
        BitmapCreator::DrawDisc(image, Record(DrawElementT::Disc, {{4, 4}}, 4, 0x000000), 1.0f);
    }
    // The opaque background gives alpha 255 inside the band; the other rows keep the zero alpha of
    // a new image.
    for (std::uint32_t y = 0; y < 8; ++y) EXPECT_EQ(image.Pixel(0, y)[3], y >= 2 && y < 5 ? 255 : 0) << y;
    EXPECT_EQ(image.Pixel(4, 4)[0], 0);
    // Row 6 lies within the disc's radius of 4 but outside the band, so it must stay untouched.
    EXPECT_EQ(image.Pixel(4, 6)[3], 0);
}

TEST(BitmapCreatorTest, PixelArtBlocks) {
    // A 44 by 22 grid gives 44 * 68 = 2992 by 22 * 68 = 1496 pixels. For 77 columns the block is
    // 39, which makes 3003.
    EXPECT_EQ(BitmapCreator::PixelSizeForGrid({44, 22}), 68);
    EXPECT_EQ(BitmapCreator::PixelSizeForGrid({77, 38}), 39);
    // Column 1, row 0 covers x 68 to 135 and y 0 to 67, with rows counted from the top, unlike
    // world y. The BrushSize of 0 has no say in the block's size.
    LineInformation block = Record(DrawElementT::PixelArt, {{1, 0}}, 0, 0x102030);
    const platform::RgbaImage image = BitmapCreator::CreatePixelCanvas(Lines{block}, {44, 22}, true);
    EXPECT_EQ(image.width, 2992u);
    EXPECT_EQ(image.height, 1496u);
    EXPECT_EQ(image.Pixel(68, 0)[0], 0x10);
    EXPECT_EQ(image.Pixel(135, 67)[2], 0x30);
    // First pixel past the right edge of the block; the next check takes the last one before its
    // left edge.
    EXPECT_EQ(image.Pixel(136, 0)[3], 0);
    EXPECT_EQ(image.Pixel(67, 0)[3], 0);
}

// Inflates the IDAT stream and returns each row's filter byte.
std::vector<int> RowFilters(const std::vector<std::uint8_t>& png, int width, int height) {
    // A PNG may split its image data over several IDAT chunks that form one zlib stream, so they
    // are joined before inflating.
    std::vector<std::uint8_t> idat;
    // Starts after the 8-byte signature. A chunk is a 4-byte length, a 4-byte type, the data and a
    // 4-byte checksum, hence the 12 bytes beyond the data.
    for (std::size_t pos = 8; pos + 12 <= png.size();) {
        const std::uint32_t length = (png[pos] << 24) | (png[pos + 1] << 16) | (png[pos + 2] << 8) | png[pos + 3];
        if (std::memcmp(&png[pos + 4], "IDAT", 4) == 0) idat.insert(idat.end(), &png[pos + 8], &png[pos + 8 + length]);
        pos += 12 + length;
    }
    // Each row is one filter byte followed by 4 bytes per pixel, so a 512 pixel row takes 2049
    // bytes.
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(height) * (1 + width * 4));
    uLongf rawSize = raw.size();
    // The buffer has exactly the expected size, so a stream that inflates to more than that fails
    // here.
    EXPECT_EQ(uncompress(raw.data(), &rawSize, idat.data(), idat.size()), Z_OK);
    std::vector<int> filters;
    for (int y = 0; y < height; ++y) filters.push_back(raw[static_cast<std::size_t>(y) * (1 + width * 4)]);
    return filters;
}

TEST(PNGExportTest, FileDecodesWithLibpngAndUsesNoRowFilter) {
    testsupport::TempDir dir;
    const auto path = dir / "drawing.png";
    {
        // The inner scope closes the stream, so the old content is on disk before the export opens
        // the same path.
        std::ofstream old(path, std::ios::binary);
        old << std::string(2'000'000, 'x');  // a longer file that must be replaced
    }
    auto config = PNGExport::ThumbnailConfig();
    const std::vector<LineInformation> lines = {
        Record(DrawElementT::Line, {{-5, -3}, {0, 2}, {5, -3}}, 20, 0xFF8800),
        Record(DrawElementT::Disc, {{0, 0}}, 30, 0x0000FF),
        Record(DrawElementT::Fill, {{-8, -5}, {-6, -5}, {-7, -3}}, 0, 0x00AA00)};
    ASSERT_TRUE(PNGExport::ExportToFile(lines, path, config));
    const auto bytes = ReadFile(path);
    // File and in-memory export must agree byte for byte; a tail left over from the longer old
    // file would show up as a difference in size.
    EXPECT_EQ(bytes, *PNGExport::CreateByteArray(lines, config));

    png_image image;
    // libpng's simplified reader expects a cleared struct with the version set before the first
    // call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()));
    EXPECT_EQ(image.width, 512u);
    EXPECT_EQ(image.height, 282u);
    // The format has to be chosen before PNG_IMAGE_SIZE, which derives the buffer size from it,
    // and before the read that converts to it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    const auto at = [&](int x, int y) { return &pixels[(static_cast<std::size_t>(y) * 512 + x) * 4]; };
    // World (0, 0) maps to the middle of the 512 by 282 thumbnail.
    EXPECT_EQ(at(256, 141)[2], 255);  // the disc at the centre
    EXPECT_EQ(at(256, 141)[0], 0);
    EXPECT_EQ(at(5, 5)[0], 255);  // white background
    EXPECT_EQ(at(5, 5)[3], 255);

    // The assertion ends the test at the first wrong row instead of reporting up to 282 of them.
    for (int filter : RowFilters(bytes, 512, 282)) ASSERT_EQ(filter, 0);

    // An empty drawing is refused before a file appears, so callers get false and no stray empty
    // PNG.
    EXPECT_FALSE(PNGExport::ExportToFile(Lines{}, dir / "none.png", config));
    EXPECT_FALSE(std::filesystem::exists(dir / "none.png"));
    // The parent folder does not exist, and the export reports failure instead of creating it.
    EXPECT_FALSE(PNGExport::ExportToFile(lines, dir / "missing" / "x.png", config));
    EXPECT_FALSE(PNGExport::CreateByteArray(Lines{}, config));
    config.PngResolution = {0, 10};
    EXPECT_FALSE(PNGExport::CreateByteArray(lines, config));
    // Starts again from a fresh config, as the zero width would make the next export fail for the
    // wrong reason.
    config = PNGExport::ThumbnailConfig();
    std::swap(config.WorldCoordsPointMin, config.WorldCoordsPointMax);  // an empty world box
    EXPECT_FALSE(PNGExport::ExportToFile(lines, dir / "inverted.png", config));
    EXPECT_FALSE(std::filesystem::exists(dir / "inverted.png"));
    EXPECT_NE(PNGExport::ThumbnailConfig().ToString().find("PngResolution: (512, 282),\n"), std::string::npos);
}

TEST(PNGExportTest, FullSizeExportDecodesWithLibpngToTheRasterisedPixels) {
    // Full size is deflated in many strips on several threads; the file must still be one
    // plain PNG of exactly the rasterised pixels.
    const auto& config = PNGExport::DefaultConfig();
    const Lines lines = {Record(DrawElementT::Line, {{-8, -4}, {0, 4.5f}, {8, -4}}, 12, 0x336699),
                         Record(DrawElementT::Disc, {{3, 2}}, 60, 0xAA2200),
                         Record(DrawElementT::Fill, {{-6, -5}, {-2, -5}, {-4, -1}}, 0, 0x00AA00)};
    const auto bytes = PNGExport::CreateByteArray(lines, config);
    ASSERT_TRUE(bytes);
    // Rasterises with the same config values as the export, so a pixel difference can come from
    // the encoding alone.
    const platform::RgbaImage source =
        BitmapCreator::CreateCanvas(lines, config.PngResolution, config.WorldCoordsPointMin, config.WorldCoordsPointMax,
                                    config.Transparent, config.BrushFac, config.DiscFac);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, bytes->data(), bytes->size()));
    ASSERT_EQ(image.width, source.width);
    ASSERT_EQ(image.height, source.height);
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    EXPECT_TRUE(pixels == source.pixels);
    // Inflating with a single call requires the strips to form one continuous zlib stream. At 4096
    // pixels a row is 16385 bytes with its filter byte.
    const auto filters = RowFilters(*bytes, 4096, 2250);
    // Parentheses matter: this is 2250 zeros, one for each row, where braces would make a vector
    // of two numbers.
    EXPECT_EQ(filters, std::vector<int>(2250, 0));
}

TEST(PNGExportTest, ExportsRunOnWorkerThreads) {
    const Lines lines = {Record(DrawElementT::Line, {{-5, -3}, {5, 3}}, 20, 0x123456),
                         Record(DrawElementT::Disc, {{1, 1}}, 20, 0x654321)};
    const auto expected = PNGExport::CreateByteArray(lines, PNGExport::ThumbnailConfig());
    // Sized before the threads start and not resized afterwards, so each worker can keep a
    // reference to its own element without a lock.
    std::vector<std::optional<std::vector<std::uint8_t>>> results(4);
    std::vector<std::thread> workers;
    for (auto& result : results)
        workers.emplace_back([&] { result = PNGExport::CreateByteArray(lines, PNGExport::ThumbnailConfig()); });
    // The results may be read just after the joins, and destroying a thread that is still joinable
    // would terminate the program.
    for (auto& worker : workers) worker.join();
    for (const auto& result : results) EXPECT_EQ(result, expected);
}

TEST(PNGExportTest, PixelArtFile) {
    testsupport::TempDir dir;
    const auto path = dir / "pixels.png";
    ASSERT_TRUE(PNGExport::ExportPAToFile(Lines{Record(DrawElementT::PixelArt, {{0, 0}}, 0, 0xFF0000)}, path,
                                          PNGExport::DefaultPAConfig()));
    const auto bytes = ReadFile(path);
    ASSERT_GT(bytes.size(), 24u);
    // The signature, the first chunk's length and its type take 16 bytes, so the image width
    // follows as four big-endian bytes at 16 to 19. 2992 is 44 columns of 68 pixels.
    EXPECT_EQ((bytes[16] << 24) | (bytes[17] << 16) | (bytes[18] << 8) | bytes[19], 2992);
    EXPECT_FALSE(PNGExport::ExportPAToFile(Lines{}, path, PNGExport::DefaultPAConfig()));
}

// Collects what the expat callback sees during one parse. Entries of xs and ys with the same index
// form one point, and the root element is left out of the count.
struct SvgCheck {
    int elements = 0;
    bool rootOk = false;
    float width = 0, height = 0;
    std::vector<float> xs, ys;
};

// Called by expat for each opening tag, with the SvgCheck from XML_SetUserData as data. The
// attributes come as alternating names and values, closed by a null pointer.
void OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto* check = static_cast<SvgCheck*>(data);
    std::map<std::string, std::string> a;
    for (int i = 0; attributes[i]; i += 2) a[attributes[i]] = attributes[i + 1];
    if (std::strcmp(name, "svg") == 0) {
        // The parser is created without namespace handling, so xmlns arrives as an ordinary
        // attribute and can be compared.
        check->rootOk = a["xmlns"] == "http://www.w3.org/2000/svg";
        float x0, y0;
        std::sscanf(a["viewBox"].c_str(), "%f %f %f %f", &x0, &y0, &check->width, &check->height);
        return;
    }
    ++check->elements;
    // A circle contributes its centre; the radius is not part of the bounds check.
    if (std::strcmp(name, "circle") == 0) {
        check->xs.push_back(std::stof(a["cx"]));
        check->ys.push_back(std::stof(a["cy"]));
    }
    // For an element without a path this is an empty string, which yields no matches.
    const std::string d = a["d"];
    // Matches pairs of whole numbers such as "200,250", the form in which path coordinates are
    // written.
    const std::regex pair(R"((-?\d+),(-?\d+))");
    for (auto it = std::sregex_iterator(d.begin(), d.end(), pair); it != std::sregex_iterator(); ++it) {
        check->xs.push_back(std::stof((*it)[1]));
        check->ys.push_back(std::stof((*it)[2]));
    }
}

SvgCheck Parse(const std::string& document) {
    SvgCheck check;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &check);
    XML_SetStartElementHandler(parser, OnStart);
    // The last argument marks the input as complete, so an element left open counts as an error
    // and not as a wait for more data.
    EXPECT_EQ(XML_Parse(parser, document.data(), static_cast<int>(document.size()), 1), XML_STATUS_OK)
        << XML_ErrorString(XML_GetErrorCode(parser));
    // Freed after the message above has been built, since the error code is read from the parser.
    XML_ParserFree(parser);
    return check;
}

// The points span x -1 to 1 and y -1.5 to 1, and at 100 units per world unit that gives a 200 by
// 250 box. With y flipped, the disc at (0.5, 0.25) lands at (150, 75). Stroke widths are 0.8 of
// BrushSize (10 to 8, 7 to 5.6), and the circle's radius is 0.4 of it. The fill comes out first
// though it is passed last.
TEST(SVGExporterTest, DocumentFixture) {
    const std::vector<LineInformation> lines = {Record(DrawElementT::Line, {{-1, 1}, {1, -1.5f}}, 10, 0xAB12EF),
                                                Record(DrawElementT::Disc, {{0.5f, 0.25f}}, 5, 0x00FF00),
                                                Record(DrawElementT::Fill, {{0, 0}, {1, 0}, {1, 1}}, 7, 0x000001)};
    const auto document = SVGExporter::BuildDocument(lines);
    ASSERT_TRUE(document);
    EXPECT_EQ(*document,
              "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 200 250\">\n"
              "<path stroke-width=\"5.6\" stroke=\"#000001\" fill=\"#000001\" fill-opacity=\"1\" "
              "d=\"M 100,100 \nL 200,100 \nL 200,0 \nz\" />\n"
              "<path stroke-width=\"8\" stroke=\"#AB12EF\" fill-opacity=\"0\" fill=\"#FFFFFF\" "
              "d=\"M 0,0 \nL 200,250 \n\" />\n"
              "<circle r=\"2\" fill=\"#00FF00\" cx=\"150\" cy=\"75\" />\n"
              "</svg>\n");
    const SvgCheck check = Parse(*document);
    EXPECT_TRUE(check.rootOk);
    EXPECT_EQ(check.elements, 3);
}

TEST(SVGExporterTest, EveryPointInsideTheViewBox) {
    // World coordinates away from the origin, and a normalised drawing.
    LineInformation far = Record(DrawElementT::Line, {{3, 2}, {8.5f, 4.9f}, {6, 3}}, 10);
    LineInformation disc = Record(DrawElementT::Disc, {{7, 4}}, 10);
    LineInformation normalised = Record(DrawElementT::Line, {{0.1f, 0.2f}, {0.9f, 0.8f}}, 10);
    // The coordinates of this stroke run from 0 to 1, and ScaleFactorWidth is set along with the
    // flag.
    normalised.IsNormalized = true;
    normalised.ScaleFactorWidth = 1.0f / 18.0f;
    // Each list becomes its own document, because the box is computed from the points of the lines
    // passed together.
    for (const auto& lines : {std::vector{far, disc}, std::vector{normalised}}) {
        const auto document = SVGExporter::BuildDocument(lines);
        ASSERT_TRUE(document);
        const SvgCheck check = Parse(*document);
        // Without this the loop below would pass on a document from which no point was read.
        ASSERT_FALSE(check.xs.empty());
        for (std::size_t i = 0; i < check.xs.size(); ++i) {
            // The fixture's view box begins at 0 0, so the lower bounds are zero and the upper
            // ones are the width and height read from the root.
            EXPECT_GE(check.xs[i], 0.0f);
            EXPECT_LE(check.xs[i], check.width);
            EXPECT_GE(check.ys[i], 0.0f);
            EXPECT_LE(check.ys[i], check.height);
        }
    }
}

TEST(SVGExporterTest, NothingToWrite) {
    testsupport::TempDir dir;
    EXPECT_FALSE(SVGExporter::ExportToFile(dir / "a.svg", Lines{}));
    // A list that holds nothing but pixel art counts as having nothing to write, the same as an
    // empty one.
    EXPECT_FALSE(SVGExporter::ExportToFile(dir / "a.svg", Lines{Record(DrawElementT::PixelArt, {{1, 1}}, 0)}));
    EXPECT_FALSE(std::filesystem::exists(dir / "a.svg"));
    // The counterpart: a single disc is enough to write a file, although its one point spans no
    // area.
    EXPECT_TRUE(SVGExporter::ExportToFile(dir / "b.svg", Lines{Record(DrawElementT::Disc, {{1, 1}}, 4)}));
    EXPECT_TRUE(std::filesystem::exists(dir / "b.svg"));
}

}  // namespace
}  // namespace scrivora
