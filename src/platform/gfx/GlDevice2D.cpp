// The drawing device's 2D list: rectangles, pictures, glyphs and triangles drawn over the frame
// target in list order, batched while the picture stays the same.
//   Set-up       Create2D: the 2D vertex layout and the glyph atlas
//   Glyphs       PlaceGlyphs: every glyph of the list in the atlas before any draw
//   Clipping     ApplyClip: a clip item as a scissor box
//   Drawing      Draw2D
#include "platform/gfx/GlDevice.hpp"

#include "platform/core/Log.hpp"
#include "platform/gfx/DrawList2D.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// One corner as it lies in the vertex buffer: nine floats, 36 bytes, no padding. Create2D derives
// its attribute offsets from this layout, so a new or reordered field needs its attribute set up
// again there.
struct Vertex2 {
    float x, y, u, v, r, g, b, a, mode;
};

// Scissor boxes count rows from the bottom.
void ApplyClip(const draw2d::Clip& clip, int frameHeight) {
    if (!clip.clipped) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const auto x = static_cast<GLint>(std::floor(clip.rect.x));
    const auto y = static_cast<GLint>(std::floor(clip.rect.y));
    const auto w = static_cast<GLsizei>(std::ceil(clip.rect.width));
    const auto h = static_cast<GLsizei>(std::ceil(clip.rect.height));
    glEnable(GL_SCISSOR_TEST);
    // The rect's y counts down from the top, so the box's lowest row is found by subtraction: in a
    // frame 600 high, y 100 and height 50 give row 450. Negative sizes become 0, since glScissor
    // rejects them.
    glScissor(x, frameHeight - y - h, std::max(w, 0), std::max(h, 0));
}

} // namespace

void GlDevice::Create2D() {
    glGenVertexArrays(1, &_vao2D);
    glGenBuffers(1, &_buffer2D);
    // The vertex array records the buffer bound at each glVertexAttribPointer call, so both are
    // bound before the layout is described. Locations 0 to 3 are position, texture coordinates,
    // colour and mode, at byte offsets 0, 8, 16 and 32.
    glBindVertexArray(_vao2D);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer2D);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex2));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2, mode)));
    glBindVertexArray(0);
    _atlas = std::make_unique<GlyphAtlas>(FontLibrary::Shared());
}

// Returns one entry pointer per glyph item, in list order, which lets Draw2D pair them by
// counting.
std::vector<const GlyphAtlas::Entry*> GlDevice::PlaceGlyphs(const DrawList2D& list) {
    std::vector<const GlyphAtlas::Entry*> glyphs;
    auto place = [&] {
        // A second round starts empty, otherwise the pointers would no longer line up with the
        // list's glyph items.
        glyphs.clear();
        for (const DrawItem2D& item : list.Items()) {
            if (const auto* g = std::get_if<draw2d::Glyph>(&item)) {
                glyphs.push_back(&_atlas->Get(g->face, g->pixelSize, g->glyph));
            }
        }
    };
    place();
    if (_atlas->Overflowed()) {
        // Sizes seen earlier (a window resized many times) filled it: start again with this
        // frame's glyphs only.
        _atlas->Clear();
        place();
        if (_atlas->Overflowed()) {
            Log::WarningOnce("This frame has more glyphs than the atlas holds: some are not drawn");
        }
    }
    return glyphs;
}

void GlDevice::Draw2D(const DrawList2D& list) {
    if (_frame.framebuffer == 0 || list.Items().empty()) {
        return;
    }
    StartPass();
    BindFrameTarget();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's coverage builds up: alpha 0.5 over an opaque
    // pixel gives 0.5 + 1 * 0.5 = 1, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_program2D.Id());
    glUniform2f(_program2D.Uniform("u_ScreenSize"), static_cast<float>(_frame.width),
                static_cast<float>(_frame.height));
    glUniform1i(_program2D.Uniform("u_Picture"), 0);
    glUniform1i(_program2D.Uniform("u_Atlas"), 1);
    glBindVertexArray(_vao2D);
    // The array buffer binding is not part of the vertex array, and flush uploads through it.
    glBindBuffer(GL_ARRAY_BUFFER, _buffer2D);

    // Glyphs are placed first: the atlas texture must hold them all before any draw.
    const std::vector<const GlyphAtlas::Entry*> glyphs = PlaceGlyphs(list);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _atlas->Texture());

    std::vector<Vertex2> vertices;
    GLuint picture = _white;
    // Draws what has gathered so far with the current picture. It has to run before anything those
    // vertices depend on changes, namely the picture or the scissor box.
    auto flush = [&] {
        if (vertices.empty()) {
            return;
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, picture);
        // Each batch gets fresh storage, so a draw still waiting in the driver keeps its own
        // vertices.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex2)),
                     vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        vertices.clear();
    };
    auto quad = [&vertices](float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                            float v1, Color c, float mode) {
        const Vertex2 a{x0, y0, u0, v0, c.r, c.g, c.b, c.a, mode};
        const Vertex2 b{x1, y0, u1, v0, c.r, c.g, c.b, c.a, mode};
        const Vertex2 d{x0, y1, u0, v1, c.r, c.g, c.b, c.a, mode};
        const Vertex2 e{x1, y1, u1, v1, c.r, c.g, c.b, c.a, mode};
        // Two triangles, a-b-d and d-b-e, share the diagonal from top right to bottom left.
        // Culling is off, so their winding does not matter.
        vertices.insert(vertices.end(), {a, b, d, d, b, e});
    };
    std::size_t glyphIndex = 0;
    for (const DrawItem2D& item : list.Items()) {
        if (const auto* q = std::get_if<draw2d::Quad>(&item)) {
            const GLuint texture = q->picture ? TextureOf(*q->picture) : _white;
            // The waiting vertices belong to the old picture, so they are drawn before it is
            // replaced. Glyphs carry mode 1 and have the atlas on unit 1, so they join a batch
            // without a switch.
            if (texture != picture) {
                flush();
                picture = texture;
            }
            quad(q->rect.x, q->rect.y, q->rect.x + q->rect.width, q->rect.y + q->rect.height,
                 q->uv.x, q->uv.y, q->uv.x + q->uv.width, q->uv.y + q->uv.height, q->color, 0);
        } else if (const auto* g = std::get_if<draw2d::Glyph>(&item)) {
            // The index moves on even for a glyph without pixels, such as a space, or later glyphs
            // would take the wrong entries.
            const GlyphAtlas::Entry& entry = *glyphs[glyphIndex++];
            if (entry.width == 0) {
                continue;
            }
            // Whole pixels keep glyphs sharp.
            const float x = std::floor(g->penX + 0.5f) + static_cast<float>(entry.bearingX);
            // The bearing is taken off because y grows downward: baseline 20.4 rounds to 20, and a
            // bearing of 9 puts the top edge at 11.
            const float y = std::floor(g->baseline + 0.5f) - static_cast<float>(entry.bearingY);
            quad(x, y, x + static_cast<float>(entry.width), y + static_cast<float>(entry.height),
                 entry.u0, entry.v0, entry.u1, entry.v1, g->color, 1);
        } else if (const auto* clip = std::get_if<draw2d::Clip>(&item)) {
            // The scissor acts when a draw is issued, so earlier items must go out under the old
            // box.
            flush();
            ApplyClip(*clip, _frame.height);
        } else if (const auto* t = std::get_if<draw2d::Triangles>(&item)) {
            // Colours are read by the index of the position, so there must be at least as many of
            // them.
            for (std::size_t i = 0; i < t->positions.size(); ++i) {
                const Color c = t->colors[i];
                vertices.push_back(
                    {t->positions[i].x, t->positions[i].y, 0, 0, c.r, c.g, c.b, c.a, 0});
            }
        }
    }
    // Nothing after the last item triggers a draw, so the final batch goes out here.
    flush();
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    EndPass({}, "2D list");
}

} // namespace platform
