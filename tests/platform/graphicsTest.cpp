/*
 * Draws on a canvas of 256 by 128 pixels and judges the result by its pixels. A test hands calls
 * to the graphics, shoot() presents them and returns the window's picture, and the colours are
 * then checked at single points, by their number, or against a second drawing that has to match
 * exactly. Test pictures, maps and damaged files are written into the scratch folder, which also
 * serves as the platform's asset folder.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <tuple>

#include "platform/camera.hpp"
#include "platform/dialogBox.hpp"
#include "platform/error.hpp"
#include "platform/files.hpp"
#include "platform/particles.hpp"
#include "platform/tileMap.hpp"
#include "scratch.hpp"

namespace k7 {

// Lets a failed comparison print its colours. It stands outside the unnamed namespace, since the
// test library finds it only through the namespace of Color.
static std::ostream& operator<<(std::ostream& out, Color color) {
    return out << color.r << ' ' << color.g << ' ' << color.b;
}

namespace {

using namespace std::literals;

constexpr Color red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1};

/// The file with a chunk before its pixels, as the format lays chunks out.
std::string withChunk(std::string png, std::string_view type, std::string_view data) {
    std::string chunk;
    for (const int shift : {24, 16, 8, 0}) chunk += static_cast<char>(data.size() >> shift & 0xff);
    chunk.append(type).append(data);
    std::uint32_t crc = 0xffffffff;
    // The checksum covers the type and the data but not the four length bytes, which are skipped
    // here. It starts with all bits set and is stored inverted, worked out low bit first but
    // written high byte first.
    for (const unsigned char byte : chunk.substr(4)) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1 ? 0xedb88320 : 0);
    }
    for (const int shift : {24, 16, 8, 0}) chunk += static_cast<char>(~crc >> shift & 0xff);
    // 8 bytes of signature and 25 of the header chunk, which are 4 for its length, 4 for its type,
    // 13 of data and 4 of checksum.
    return png.insert(8 + 25, chunk);
}

int count(const Screenshot& shot, Color color) {
    int found = 0;
    for (int i = 0; i < shot.width * shot.height; ++i) {
        const Color at = shot.at(i % shot.width, i / shot.width);
        // The differences of the three parts are added up, so about five steps of 255 are forgiven
        // in all; alpha is not looked at.
        found += std::abs(at.r - color.r) + std::abs(at.g - color.g) + std::abs(at.b - color.b) < 0.02;
    }
    return found;
}

class Drawing : public testing::Test {
protected:
    Drawing() {
        // Windows may not let a program make links.
        std::error_code refused;
        std::filesystem::create_directory_symlink(findAssetRoot() + "/assets/fonts", scratch.path + "/fonts", refused);
        if (refused) std::filesystem::copy(findAssetRoot() + "/assets/fonts", scratch.path + "/fonts");
        font = graphics.newFont("fonts/pressstart.ttf", 25);
    }

    /// Red and green squares over blue and white ones.
    Image quarters(int side) {
        Screenshot picture{.width = 2 * side, .height = 2 * side};
        for (int i = 0; i < 4 * side * side; ++i) {
            // A row holds 2 * side pixels, so i / side is even in the left half and odd in the
            // right, and the second term adds 2 in the lower half. With a side of 8, pixel 8 gives
            // 1, green, and pixel 128 gives 2, blue.
            const Color color = std::array{red, green, blue, white}[i / side % 2 + i / (2 * side * side) * 2];
            for (const double part : {color.r, color.g, color.b, color.a}) picture.pixels.push_back(part * 255);
        }
        const std::string name = std::to_string(side) + ".png";
        picture.savePng(scratch.path + "/" + name);
        return graphics.newImage(name);
    }

    /// The window's picture; the canvas is black again afterwards.
    Screenshot shoot(const Presentation& how = {}) {
        graphics.present(how);
        graphics.beginFrame();
        graphics.fillRect({0, 0, 256, 128}, black);
        return graphics.screenshot();
    }

    /// A picture of a few art pixels, some of them see-through, saved as it is shown and at its art size.
    std::pair<Image, Image> shownAndArtSized() {
        constexpr int width = 6, height = 5, zoom = 4;
        Screenshot art{.width = width, .height = height}, shown{.width = width * zoom, .height = height * zoom};
        const auto part = [](int x, int y, int i) {
            return static_cast<unsigned char>(i == 3 ? (x + y) % 3 * 120 : x * 40 + y * 50 + i * 70);
        };
        for (int i = 0; i < 4 * width * height; ++i) art.pixels.push_back(part(i / 4 % width, i / 4 / width, i % 4));
        for (int i = 0; i < 4 * width * height * zoom * zoom; ++i) {
            // Dividing by the zoom gives four neighbours the same art pixel, in both directions:
            // columns 4 to 7 all show column 1.
            shown.pixels.push_back(part(i / 4 % shown.width / zoom, i / 4 / shown.width / zoom, i % 4));
        }
        // A clear pixel of another colour keeps this one as large as it is shown, and looks the same.
        shown.pixels[4] = 255;
        shown.savePng(scratch.path + "/shown.png");
        art.savePng(scratch.path + "/art.png");
        scratch.write("art.png", withChunk(*readFile(scratch.path + "/art.png"), "zoOM", "\x04"));
        return {graphics.newImage("shown.png"), graphics.newImage("art.png")};
    }

    TileMap loadMap(const std::string& layers) {
        // Writes 16.png, whose four tiles are numbered row by row: 1 red, 2 green, 3 blue, 4
        // white. The map is 3 by 2 tiles, 48 by 32 pixels.
        quarters(16);
        scratch.write("map.lua", R"(return {width = 3, height = 2, tilewidth = 16, tileheight = 16,
            tilesets = {{image = "./16.png"}}, layers = {)" +
                                     layers + "}}");
        return {graphics, scratch.path, "map.lua"};
    }

    // The order matters: the platform is built from the scratch folder, the reference from the
    // platform, and the font, declared last, is let go before the platform that it came from.
    Scratch scratch;
    Platform platform{scratch.config(scratch.path, 256, 128)};
    Graphics& graphics = platform.graphics;
    Font font;
};

TEST_F(Drawing, PicturesAreCutMirroredTurnedAndTintedWhetherPixelArtOrNot) {
    for (const int side : {8, 5}) {
        const Image image = quarters(side);
        graphics.draw(image, 20, 0, {.sx = -1});
        graphics.draw(image, 60, 0, {.r = pi / 2});
        // The cut reaches past the sheet and is clipped to its white square; the tint is clamped
        // to 0, 1, 1, which makes it cyan, twice as wide and equally high.
        graphics.draw(image, {1.0 * side, 1.0 * side, 99, 99}, 100.5, 0.5, {.sx = 2, .color = {-1, 2, 1}});
        const Screenshot shot = shoot();
        EXPECT_EQ(shot.at(19, 0), red);
        EXPECT_EQ(shot.at(19 - side, side - 1), green);
        EXPECT_EQ(shot.at(59, side), green);
        EXPECT_EQ(count(shot, {0, 1, 1}), 2 * side * side);
        // Two whole pictures of 4 squares and one square stretched to 2 make 10; half a pixel of
        // offset may not smear over a further one.
        EXPECT_EQ(count(shot, black), 256 * 128 - 10 * side * side);
    }
}

TEST_F(Drawing, APictureKeptAtItsArtSizeLooksLikeItsEnlargement) {
    const auto [shown, art] = shownAndArtSized();
    EXPECT_EQ(art.w(), 24);
    EXPECT_EQ(art.h(), 20);
    const auto drawAll = [&](const Image& image) {
        graphics.fillRect({0, 0, 256, 128}, {0.3, 0.6, 0.9});
        graphics.draw(image, 2, 3);
        graphics.draw(image, 60.5, 3.4, {.sx = -1, .color = {1, 0.5, 1, 0.7}});
        graphics.draw(image, 70, 0, {.sx = 2.5, .sy = 0.5});
        graphics.draw(image, 140, 30, {.r = pi / 2, .ox = 12, .oy = 10});
        graphics.draw(image, {3, 2, 13, 11}, 180, 3, {.sx = 3, .sy = 3});
        graphics.push(0, 64, {.sx = 0.75, .sy = 1.25});
        graphics.tile(image, {5, 0, 300, 40}, {7, 3});
        graphics.pop();
        return shoot();
    };
    const Screenshot expected = drawAll(shown);
    EXPECT_TRUE(drawAll(art).pixels == expected.pixels);
    EXPECT_TRUE(drawAll(graphics.loadImageFile(scratch.path + "/art.png")).pixels == expected.pixels);
}

TEST_F(Drawing, APictureKeepsNoMoreThanItsPixelsHoweverLargeItsFileAndLooksTheSame) {
    quarters(5);
    const std::string file = *readFile(scratch.path + "/5.png");
    scratch.write("padded.png", withChunk(file, "prIv", std::string(1 << 20, '\0')));
    const Image plain = graphics.loadImageFile(scratch.path + "/5.png"),
                padded = graphics.loadImageFile(scratch.path + "/padded.png");
    EXPECT_EQ(Graphics::heldBytes(plain), file.size());
    // This file is larger than its pixels, 10 by 10 with four bytes each, so the 400 bytes are
    // kept in its stead; the plain file is kept as it is.
    EXPECT_EQ(Graphics::heldBytes(padded), 10 * 10 * 4u);
    const auto drawAll = [&](const Image& image) {
        graphics.draw(image, 2, 3, {.sx = 2});
        graphics.tile(image, {40, 0, 100, 50}, {3, 3});
        return shoot();
    };
    EXPECT_TRUE(drawAll(padded).pixels == drawAll(plain).pixels);
}

TEST_F(Drawing, TheGamesOwnPicturesAreShownAtTheSizeTheyAreListedWith) {
    for (const auto& [name, w, h] :
         {std::tuple{"backgrounds/main", 1280, 720}, {"icon", 256, 256}, {"cursor", 32, 32}}) {
        const Image image = graphics.loadImageFile(findAssetRoot() + "/assets/textures/" + name + ".png");
        EXPECT_EQ(image.w(), w) << name;
        EXPECT_EQ(image.h(), h) << name;
    }
}

TEST_F(Drawing, AnAbsurdZoomIsRefused) {
    Screenshot{.width = 1025, .height = 1, .pixels = std::vector<unsigned char>(4 * 1025, 255)}.savePng(scratch.path +
                                                                                                        "/wide.png");
    const std::string wide = *readFile(scratch.path + "/wide.png");
    // The sv suffix keeps a zero byte as a text of length 1. A zoom of 0, one of 17 and a chunk of
    // two bytes are refused by themselves, while 4 is a proper zoom that would make the picture
    // 4100 pixels wide.
    for (const auto& [data, reason] : {std::pair{"\x00"sv, "its zoom is absurd"},
                                       {"\x11"sv, "its zoom is absurd"},
                                       {"\x04\x04"sv, "its zoom is absurd"},
                                       {"\x04"sv, "its size is absurd"}}) {
        scratch.write("bad.png", withChunk(wide, "zoOM", data));
        try {
            graphics.newImage("bad.png");
            ADD_FAILURE() << reason;
        } catch (const PlatformError& error) {
            EXPECT_TRUE(std::string_view(error.what()).ends_with(reason)) << error.what();
        }
    }
    scratch.write("other.png", withChunk(wide, "teXt", "\x04"));
    EXPECT_EQ(graphics.newImage("other.png").w(), 1025);
}

TEST_F(Drawing, ClearPartsOfASheetShowWhatLiesUnderThem) {
    Screenshot{.width = 2, .height = 1, .pixels = {255, 0, 0, 255, 0, 255, 0, 0}}.savePng(scratch.path + "/sheet.png");
    const Image sheet = graphics.newImage("sheet.png");
    graphics.draw(sheet, {0, 0, 1, 1}, 0, 0, {.sx = 8});
    // The clear pixel is green underneath. Drawn over the red bar, and then once more with its red
    // half at -8 and off the canvas, it must leave the eight red pixels as they were.
    graphics.draw(sheet, {1, 0, 1, 1}, 0, 0, {.sx = 8});
    graphics.draw(sheet, -8, 0, {.sx = 8});
    EXPECT_EQ(count(shoot(), red), 8);
}

TEST_F(Drawing, ATiledAreaLooksLikeItsCopiesDrawnOneByOne) {
    const Image image = quarters(12);
    graphics.push(0, 0, {.sx = 0.25, .sy = 0.25});
    // Tiles count from the origin and not from the area's corner. The offset of 24e6 - 8 is a
    // multiple of the 24 pixel tile less 8, and 4 is the same as -20, which gives the copies drawn
    // below.
    graphics.tile(image, {-1e9, 0, 2e9, 512}, {24e6 - 8, 4});
    const Screenshot tiled = shoot();
    graphics.push(0, 0, {.sx = 0.25, .sy = 0.25});
    for (int i = 0; i < 44 * 23; ++i) graphics.draw(image, i % 44 * 24 - 8, i / 44 * 24 - 20);
    EXPECT_TRUE(tiled.pixels == shoot().pixels);
}

TEST_F(Drawing, TheCanvasIsRefittedBetweenBarsAndFadesIntoThem) {
    shoot();
    platform.window.resize(800, 256);
    // 256 pixels of height allow a scale of 2, so the canvas is 512 wide and leaves a bar of 144
    // on each side.
    const CanvasFit fit = platform.fit();
    graphics.fillRect({0, 0, 256, 128}, white);
    graphics.fillRect({0, 0, 256, 128}, black.withAlpha(0.5));
    const Screenshot shot =
        shoot({.x = fit.canvasX, .y = fit.canvasY, .scale = fit.scale, .tint = {-1, 1, 0, 0.5}, .background = blue});
    EXPECT_EQ(count(shot, blue), 288 * 256);
    // White under half black is 0.5 grey. The tint is clamped to 0, 1, 0, which leaves 0, 0.5, 0,
    // and half of that over half the blue gives 0, 0.25, 0.5.
    EXPECT_EQ(count(shot, {0, 0.25, 0.5}), 512 * 256);
    EXPECT_EQ(shot.at(143, 0), blue);
    EXPECT_EQ(shot.at(656, 255), blue);

    // An opaque canvas, a little off the pixel grid and partly outside, leaves nothing of the frame before.
    shoot({.background = red});
    graphics.fillRect({0, 0, 256, 128}, green);
    // 144 - 300.3 is -156.3, which lands on -156, so 356 of the 512 columns stay in view; 40.6
    // lands on row 41.
    const Screenshot moved = shoot({.x = fit.canvasX - 300.3, .y = 40.6, .scale = fit.scale, .background = blue});
    EXPECT_EQ(count(moved, red), 0);
    EXPECT_EQ(count(moved, green), 356 * (256 - 41));
    EXPECT_EQ(moved.at(355, 41), green);
    EXPECT_EQ(moved.at(356, 41), blue);
    EXPECT_EQ(moved.at(355, 40), blue);
}

TEST_F(Drawing, AFrameLikeTheLastIsNotDrawnAgainAndTheWindowKeepsItsPicture) {
    const Image image = quarters(8);
    const auto frame = [&](double x, Color plate) {
        graphics.beginFrame();
        graphics.tile(image, {0, 0, 256, 128}, {x, 0});
        graphics.fillRect({100, 50, 40, 20}, plate);
        graphics.present({});
        return graphics.screenshot();
    };
    const Screenshot first = frame(3, red.withAlpha(0.5));
    const long drawn = graphics.framesDrawn();
    EXPECT_TRUE(frame(3, red.withAlpha(0.5)).pixels == first.pixels);
    // Less than half a pixel further, the tiles land on the same pixels.
    EXPECT_TRUE(frame(3.4, red.withAlpha(0.5)).pixels == first.pixels);
    EXPECT_EQ(graphics.framesDrawn(), drawn);

    const Screenshot moved = frame(3.6, red.withAlpha(0.5));
    EXPECT_EQ(graphics.framesDrawn(), drawn + 1);
    EXPECT_EQ(first.at(3, 0), red);
    EXPECT_EQ(moved.at(3, 0), green);
    EXPECT_EQ(moved.at(4, 0), red);
    EXPECT_EQ(frame(3.6, blue).at(120, 60), blue);

    // What is drawn on the canvas between frames changes it, so the same frame after it is drawn again.
    graphics.fillRect({0, 0, 256, 128}, green.withAlpha(0.5));
    graphics.screenshot();
    EXPECT_TRUE(frame(3.6, red.withAlpha(0.5)).pixels == moved.pixels);
    EXPECT_EQ(graphics.framesDrawn(), drawn + 3);
}

TEST_F(Drawing, WhatBlendsOverTheFrameBeforeIsDrawnEveryTime) {
    graphics.fillRect({0, 0, 256, 128}, white);
    const auto frame = [&] {
        graphics.beginFrame();
        // The opaque band covers only the left of the plate's rows.
        graphics.fillRect({0, 0, 100, 128}, blue);
        graphics.fillRect({50, 10, 100, 20}, black.withAlpha(0.5));
        graphics.present({});
        return graphics.screenshot().at(120, 20).r;
    };
    // At column 120 there is only the plate, halving what the frame before left there: white
    // becomes 0.5, 0.25 and 0.125. Skipping equal frames would stop it at 0.5.
    for (const double expected : {0.5, 0.25, 0.125}) EXPECT_NEAR(frame(), expected, 0.01);
}

TEST_F(Drawing, ShapesHaveTheirAreaAndCoverNoPixelTwice) {
    // At half alpha a pixel covered twice would come out at 0.75 and drop out of the counts below.
    graphics.fillRect({10.3, 10.6, 60, 40}, red.withAlpha(0.5), 16);
    graphics.strokeRect({90, 10, 20, 10}, green.withAlpha(0.5), 0, 2);
    graphics.strokeCircle({180, 60}, 40, blue.withAlpha(0.5), 0, 0, 4);
    graphics.line({0, 100}, {50, 100}, white, 4);
    const Screenshot shot = shoot();
    EXPECT_NEAR(count(shot, {0.5, 0, 0}), 60 * 40 - (4 - pi) * 16 * 16, 12);
    EXPECT_EQ(count(shot, {0, 0.5, 0}), 24 * 14 - 20 * 10);
    EXPECT_NEAR(count(shot, {0, 0, 0.5}), 2 * pi * 40 * 4, 20);
    EXPECT_EQ(count(shot, white), 200);
    for (int i = 0; i < 16 * 16; ++i) ASSERT_EQ(shot.at(10 + i % 16, 11 + i / 16), shot.at(69 - i % 16, 50 - i / 16));
}

TEST_F(Drawing, AbsurdNumbersAreHarmless) {
    const Image image = quarters(8);
    for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e308, -1e30, 0.0}) {
        graphics.draw(image, bad, 0);
        graphics.draw(image, {bad, 0, 4, bad}, 0, 0, {.r = bad, .sx = bad, .color = {bad, bad, bad, bad}});
        graphics.tile(image, {0, 0, bad, bad}, {bad, bad});
        graphics.fillRect({0, 0, bad, bad}, red, bad);
        graphics.strokeRect({bad, 0, 9, 9}, red, bad, bad);
        graphics.strokeCircle({9, 9}, bad, red, 0, bad);
        graphics.line({0, 0}, {bad, bad}, red, bad);
        graphics.printOutlined(font, "x", 9, 9, {bad, bad, bad, bad}, {.sx = bad, .sy = bad});
        graphics.push(bad, 0, {.sx = bad});
        graphics.tile(image, {-1e9, -1e9, 2e9, 2e9}, {});
        graphics.pop();
    }
    graphics.print(font, std::string(100000, 'W'), 0, 0);
    graphics.fillCircle({0, 0}, 1e12, green);
    EXPECT_EQ(count(shoot(), green), 256 * 128);
}

TEST_F(Drawing, OutlinedTextIsCrispAndLooksLikeFiveCopies) {
    const std::string text = "Ago\nЇж";
    for (const Vec2 off : {Vec2{4, 0}, {-4, 0}, {0, 4}, {0, -4}}) {
        graphics.print(font, text, 20 + off.x, 20 + off.y, {.color = blue});
    }
    graphics.print(font, text, 20, 20, {.color = red});
    const Screenshot copies = shoot();
    const int ink = count(copies, red);
    EXPECT_GT(ink, 300);
    // Three colours make up the whole canvas, so no edge has a shade in between.
    EXPECT_EQ(ink + count(copies, blue) + count(copies, black), 256 * 128);

    graphics.printOutlined(font, text, 20, 20, blue, {.color = red});
    EXPECT_TRUE(shoot().pixels == copies.pixels);
    graphics.printOutlined(font, text, 20, 20, blue.withAlpha(0.5), {.color = red.withAlpha(0.5)});
    // If the outline lay under the letters, some of its blue would shine through; pure half red
    // shows that it is left out there.
    EXPECT_EQ(count(shoot(), {0.5, 0, 0}), ink);

    // It comes out the same after thousands of other texts have pushed it out of the cache.
    for (int i = 0; i < 2500; ++i) graphics.print(font, std::to_string(i), 0, 0, {.color = black});
    graphics.printOutlined(font, text, 20, 20, blue, {.color = red});
    EXPECT_TRUE(shoot().pixels == copies.pixels);
}

TEST_F(Drawing, BadBytesAndUnknownLettersShowAsAMark) {
    EXPECT_FALSE(font.hasGlyphs("a漢"));
    EXPECT_TRUE(font.hasGlyphs("a\nї"));
    EXPECT_EQ(font.width("a\nbbb\ncc"), font.width("bbb"));
    graphics.print(font, "\xff", 0, 0);
    const Screenshot mark = shoot();
    EXPECT_GT(count(mark, white), 0);
    graphics.print(font, "漢", 0, 0);
    EXPECT_TRUE(shoot().pixels == mark.pixels);
}

TEST_F(Drawing, MissingAndBrokenAssetsAreNamed) {
    quarters(8);
    // 50 bytes keep the signature and the header, 33 in all, so the picture's size can be read and
    // only decoding finds the damage.
    scratch.write("cut.png", readFile(scratch.path + "/8.png")->substr(0, 50));
    graphics.newImage("cut.png");
    try {
        graphics.decodeImages();
        ADD_FAILURE();
    } catch (const PlatformError& error) {
        EXPECT_TRUE(std::string_view(error.what()).ends_with("/cut.png: it is damaged"));
    }
    EXPECT_THROW(graphics.newImage("absent.png"), PlatformError);
    EXPECT_THROW(graphics.newFont("8.png", 20), PlatformError);
}

TEST_F(Drawing, TwoPlatformsKeepTheirOwnPicturesAndHandlesOutliveThem) {
    graphics.draw(quarters(8), 0, 0);
    Image survivor;
    {
        Platform other(scratch.config(scratch.path, 8, 8));
        survivor = other.graphics.newImage("8.png");
        other.graphics.draw(survivor, -8, 0);
        graphics.fillRect({100, 0, 8, 8}, red);
        other.graphics.present({});
        EXPECT_EQ(count(other.graphics.screenshot(), green), 64);
    }
    // The handle is let go after the platform it came from has ended.
    survivor = {};
    EXPECT_EQ(count(shoot(), red), 128);
}

TEST_F(Drawing, ParticlesStayWhereTheyWereBornAndDie) {
    Particles particles(quarters(4), {.lifetime = {1, 1}, .rate = 2, .deathColor = white});
    for (const double x : {10, 30, 50}) {
        particles.position = {x, 10};
        particles.update(0.5);
    }
    particles.draw(graphics, 100, 0);
    const Screenshot shot = shoot();
    // One is born each half second and lives for one second, so after 1.5 seconds the first has
    // died and two are left, each with 4 by 4 red pixels.
    EXPECT_EQ(count(shot, red), 2 * 16);
    // Born at 30, 10 and drawn 100 further right, this one is centred on 130, 10; its red square
    // ends at 129, 9.
    EXPECT_EQ(shot.at(129, 9), red);
}

TEST_F(Drawing, ADialogIsTypedOutAndWrappedInsideItsPlate) {
    DialogBox box({.font = font, .viewport = {256, 128}, .margin = {16, 16}, .textColor = white, .boxColor = blue});
    int sounds = 0;
    box.onType = [&] { ++sounds; };
    box.show({.text = "WWWWWWWWWWWW"});
    box.update(0.1);
    EXPECT_TRUE(box.isTyping());
    EXPECT_EQ(sounds, 1);
    box.update(0.2);
    EXPECT_FALSE(box.isTyping());
    box.draw(graphics);
    const Screenshot shot = shoot();
    box.show({.text = "WWWWWW WWWWWW"});
    box.finishTyping();
    box.draw(graphics);
    EXPECT_EQ(count(shoot(), white), count(shot, white));
    for (int y = 60; y < 90; ++y) EXPECT_EQ(shot.at(226, y), blue);
}

TEST_F(Drawing, AMapIsReadAsDataAndNeverRun) {
    // 2147483650 is 2 to the power 31 plus 2: the top bit is the flag for a mirrored tile, which
    // tileAt() leaves out.
    const TileMap map = loadMap(R"({type = "tilelayer", name = "floor", data = {1, 0, 2, 3, 4, 2147483650}},
        {type = "objectgroup", name = "zones", objects = {
            {x = 1, y = 2.5, width = 3, height = 4, properties = {["tag"] = "cave", ["pay"] = 50}}}})");
    EXPECT_EQ(map.size(), (Vec2{48, 32}));
    EXPECT_EQ(map.tileAt("floor", 2, 1), 2u);
    // Column 3 lies outside the map and gives 0; counted on along the data it would be the 3 that
    // opens the next row.
    EXPECT_EQ(map.tileAt("floor", 3, 0), 0u);
    EXPECT_TRUE(map.objects("absent").empty());
    const MapObject& zone = map.objects("zones")[0];
    EXPECT_EQ(zone.box, (Rect{1, 2.5, 3, 4}));
    EXPECT_EQ(zone.text("tag"), "cave");
    EXPECT_EQ(zone.number("pay"), 50);
    EXPECT_FALSE(zone.number("tag"));

    // The second would loop for ever if it were run; the last has one tile where the map needs
    // six.
    for (const char* bad : {"os.exit()", "(function() while true do end end)()", "{type = 'tilelayer', data = {1}}"}) {
        EXPECT_THROW(loadMap(bad), PlatformError) << bad;
    }
}

TEST_F(Drawing, AMapHasNoSeamsAtAnyZoomOrTurn) {
    const TileMap map = loadMap(R"({type = "tilelayer", name = "floor", data = {4, 4, 4, 4, 536870916, 4}})");
    for (int i = 0; i < 12; ++i) {
        // The half diagonal of the canvas is about 143 pixels, 13.6 units at the smallest zoom,
        // and the nearest edge is 15.5 away. So the map fills the view at every turn, and what is
        // not white is a seam.
        const Camera camera{.position = {24 + i * 0.05, 16.5}, .zoom = 10.5 + i * 0.37, .rotation = i % 3 * i * 0.21};
        camera.attach(graphics);
        map.drawLayer(graphics, "floor");
        camera.detach(graphics);
        EXPECT_EQ(count(shoot(), white), 256 * 128) << i;
    }
}

}  // namespace
}  // namespace k7
