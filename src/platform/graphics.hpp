#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font.hpp"
#include "platform/geometry.hpp"
#include "platform/image.hpp"

namespace k7 {

class Window;

/// How a picture or text is drawn: its point (ox, oy) lands on the given place, and it is scaled and turned by r
/// radians about that point. The colour multiplies its own.
struct Look {
    double r = 0;
    double sx = 1, sy = 1;
    double ox = 0, oy = 0;
    Color color = white;
};

/// How the finished canvas is put on the window, in window pixels. It turns about its top left corner.
struct Presentation {
    double x = 0, y = 0, r = 0, scale = 1;
    Color tint = white;
    Color background = black;
};

/// A copy of the window's picture, four bytes (RGBA) to a pixel.
struct Screenshot {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;

    Color at(int x, int y) const;
    void savePng(const std::string& path) const;
};

/// Draws into a fixed-size opaque canvas, without smoothing. Whatever lies wholly off the canvas costs nothing.
class Graphics {
public:
    Graphics(Window& window, std::string assetRoot, int canvasWidth, int canvasHeight);
    ~Graphics();

    /// A PNG by its path under the asset root; the same path gives the same image. Only its size is read now: it is
    /// decoded by `decodeImages` or when first drawn. Throws PlatformError.
    Image newImage(std::string_view path);
    /// A PNG from anywhere, decoded at once and not remembered. Throws PlatformError, also when it is absurdly large.
    /// `beforeDecoding` sees its width and height first, and may refuse it by throwing.
    Image loadImageFile(const std::string& path, const std::function<void(double, double)>& beforeDecoding = {});
    /// Decodes, on all cores, every image made so far, so that a broken one is found at start. Only the files are kept:
    /// a picture is decoded again from its file when it is first drawn. Throws PlatformError.
    void decodeImages();
    /// What a picture keeps in main memory besides its textures: its file, or its pixels when the file is larger, so
    /// never more than 4 bytes a pixel of its art.
    static std::size_t heldBytes(const Image& image);
    Font newFont(std::string_view path, int size);

    void beginFrame();
    /// A frame that is the same as the last one is left out.
    void present(const Presentation& how);
    /// How many frames `present` has really drawn.
    long framesDrawn() const;
    /// The window's picture as the last `present` left it.
    Screenshot screenshot();
    /// Waits until everything presented has really been drawn.
    void finish();

    void draw(const Image& image, double x, double y, const Look& look = {});
    void draw(const Image& image, Rect part, double x, double y, const Look& look = {});
    /// Repeats the image over the area, one copy having its corner at `anchor`.
    void tile(const Image& image, Rect area, Vec2 anchor);

    void fillRect(Rect box, Color color, double radius = 0);
    /// The line lies just outside the box.
    void strokeRect(Rect box, Color color, double radius = 0, double width = 1);
    /// With few segments a circle is a regular polygon; 0 chooses enough for it to look round.
    void fillCircle(Vec2 centre, double radius, Color color, int segments = 0);
    void strokeCircle(Vec2 centre, double radius, Color color, int segments = 0, double turn = 0, double width = 1);
    void line(Vec2 from, Vec2 to, Color color, double width = 1);

    void print(const Font& font, std::string_view text, double x, double y, const Look& look = {});
    /// The text over four copies of itself, 4 px to each side, in the outline's colour.
    void printOutlined(const Font& font, std::string_view text, double x, double y, Color outline,
                       const Look& look = {});

    /// Until the matching `pop`, everything is drawn as if it were one picture placed at (x, y) with this look.
    void push(double x, double y, const Look& look = {});
    void pop();
    /// The box around what can be seen of the canvas, in the coordinates now in force.
    Rect visibleArea() const;
    Vec2 canvasSize() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace k7
