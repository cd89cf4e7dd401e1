#ifdef __EMSCRIPTEN__

#include "platform/web_presenter.h"

#include <emscripten.h>

#include <algorithm>
#include <optional>

#include "platform/frame_upload.h"
#include "platform/upload_atlas.h"

// The page's side: the context, its program and texture live in
// Module.dolvereGl, where the context's loss and return are handled.
// clang-format off
EM_JS(int, dolvere_gl_open, (), {
    var canvas = Module.canvas;
    if (!canvas || typeof WebGL2RenderingContext === "undefined") return 0;
    // Opaque, and otherwise as SDL asks for its own: a canvas marked
    // unpremultiplied costs the page's compositor a conversion every frame.
    var gl = canvas.getContext("webgl2", {
        alpha: false, antialias: false, depth: false, stencil: false, preserveDrawingBuffer: false
    });
    if (!gl) return 0;
    var s = { gl: gl, program: null, texture: null, width: 0, height: 0, nearest: null, stale: false };
    // The program: a triangle over the whole canvas, the frame's rows top
    // down, its bytes (B, G, R, A in memory) turned back into colours.
    // A program of two shaders, null when it does not link; `attributes`
    // are bound to locations 0, 1, ... in their order.
    var link = function (vertex, fragment, attributes) {
        var program = gl.createProgram();
        [[gl.VERTEX_SHADER, vertex], [gl.FRAGMENT_SHADER, fragment]].forEach(function (part) {
            var shader = gl.createShader(part[0]);
            gl.shaderSource(shader, part[1]);
            gl.compileShader(shader);
            gl.attachShader(program, shader);
            gl.deleteShader(shader);
        });
        attributes.forEach(function (name, i) { gl.bindAttribLocation(program, i, name); });
        gl.linkProgram(program);
        return gl.getProgramParameter(program, gl.LINK_STATUS) ? program : null;
    };
    s.setUp = function () {
        var vertex = "#version 300 es\n" +
            "out highp vec2 uv;\n" +
            "void main() {\n" +
            "  vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);\n" +
            "  uv = vec2(p.x + 1.0, 1.0 - p.y) * 0.5;\n" +
            "  gl_Position = vec4(p, 0.0, 1.0);\n" +
            "}\n";
        var fragment = "#version 300 es\n" +
            "precision highp float;\n" +
            "uniform sampler2D frame;\n" +
            "in vec2 uv;\n" +
            "out vec4 colour;\n" +
            "void main() { colour = vec4(texture(frame, uv).bgr, 1.0); }\n";
        var program = link(vertex, fragment, []);
        if (!program) return false;
        // The atlas's rectangles into the frame's texture, each pixel
        // fetched as it is from its place in the atlas (the quads carry the
        // shift from the frame to it).
        var copyVertex = "#version 300 es\n" +
            "uniform vec2 size;\n" +
            "in vec2 position;\n" +
            "in vec2 shift;\n" +
            "flat out ivec2 toAtlas;\n" +
            "void main() {\n" +
            "  toAtlas = ivec2(shift);\n" +
            "  gl_Position = vec4(position / size * 2.0 - 1.0, 0.0, 1.0);\n" +
            "}\n";
        var copyFragment = "#version 300 es\n" +
            "precision highp float;\n" +
            "uniform highp sampler2D atlas;\n" +
            "flat in ivec2 toAtlas;\n" +
            "out vec4 colour;\n" +
            "void main() { colour = texelFetch(atlas, ivec2(gl_FragCoord.xy) + toAtlas, 0); }\n";
        var copy = link(copyVertex, copyFragment, ["position", "shift"]);
        if (!copy) return false;
        gl.useProgram(copy);
        gl.uniform1i(gl.getUniformLocation(copy, "atlas"), 1);
        s.copySize = gl.getUniformLocation(copy, "size");
        s.quads = gl.createBuffer();
        s.vao = gl.createVertexArray();
        gl.bindVertexArray(s.vao);
        gl.bindBuffer(gl.ARRAY_BUFFER, s.quads);
        gl.enableVertexAttribArray(0);
        gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 16, 0);
        gl.enableVertexAttribArray(1);
        gl.vertexAttribPointer(1, 2, gl.FLOAT, false, 16, 8);
        gl.bindVertexArray(null);
        s.copy = copy;
        gl.useProgram(program);
        s.program = program;
        s.texture = null;
        s.atlas = null;
        s.framebuffer = null;
        s.width = s.height = 0;
        s.nearest = null;
        return true;
    };
    if (!s.setUp()) {
        // A canvas keeps the first kind of context asked of it: SDL gets a
        // fresh one for its own.
        var fresh = canvas.cloneNode(false);
        canvas.parentNode.replaceChild(fresh, canvas);
        Module.canvas = fresh;
        return 0;
    }
    canvas.addEventListener("webglcontextlost", function (e) {
        // Without this the browser would never give the context back.
        e.preventDefault();
        s.program = null;
    }, false);
    canvas.addEventListener("webglcontextrestored", function () {
        s.stale = s.setUp();
    }, false);
    Module.dolvereGl = s;
    return 1;
});
EM_JS(int, dolvere_gl_present, (const void* pixels, int width, int height, int stride, const int* rects, int count,
                                const void* atlas, int atlas_width, int atlas_height, const float* quads,
                                int vertices), {
    var s = Module.dolvereGl;
    var gl = s.gl;
    if (!s.program || gl.isContextLost()) return 0;
    var whole = count < 0 && !atlas;
    if (width !== s.width || height !== s.height) {
        [s.texture, s.atlas].forEach(function (t) { if (t) gl.deleteTexture(t); });
        if (s.framebuffer) gl.deleteFramebuffer(s.framebuffer);
        // The frame's texture on unit 0, which the page's program shows; the
        // atlas, as large, on unit 1, which only the copy reads.
        var make = function (unit) {
            var t = gl.createTexture();
            gl.activeTexture(unit);
            gl.bindTexture(gl.TEXTURE_2D, t);
            gl.texStorage2D(gl.TEXTURE_2D, 1, gl.RGBA8, width, height);
            gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
            gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
            gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
            gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
            return t;
        };
        s.atlas = make(gl.TEXTURE1);
        s.texture = make(gl.TEXTURE0);
        s.framebuffer = gl.createFramebuffer();
        gl.bindFramebuffer(gl.FRAMEBUFFER, s.framebuffer);
        gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, s.texture, 0);
        gl.bindFramebuffer(gl.FRAMEBUFFER, null);
        s.width = width;
        s.height = height;
        s.nearest = null;
        whole = true;
    }
    // The rows of the frame are `stride` bytes apart; a rectangle starts
    // at its first pixel in the heap.
    gl.pixelStorei(gl.UNPACK_ROW_LENGTH, stride >> 2);
    if (whole) {
        gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, HEAPU8, pixels);
    } else if (atlas) {
        // One upload of the atlas, then its rectangles drawn into the
        // frame's texture where they belong.
        gl.pixelStorei(gl.UNPACK_ROW_LENGTH, atlas_width);
        gl.activeTexture(gl.TEXTURE1);
        gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, atlas_width, atlas_height, gl.RGBA, gl.UNSIGNED_BYTE, HEAPU8, atlas);
        gl.activeTexture(gl.TEXTURE0);
        gl.bindFramebuffer(gl.FRAMEBUFFER, s.framebuffer);
        gl.viewport(0, 0, width, height);
        gl.useProgram(s.copy);
        gl.uniform2f(s.copySize, width, height);
        gl.bindVertexArray(s.vao);
        gl.bindBuffer(gl.ARRAY_BUFFER, s.quads);
        gl.bufferData(gl.ARRAY_BUFFER, HEAPF32, gl.STREAM_DRAW, quads >> 2, vertices * 4);
        gl.drawArrays(gl.TRIANGLES, 0, vertices);
        gl.bindVertexArray(null);
        gl.useProgram(s.program);
        gl.bindFramebuffer(gl.FRAMEBUFFER, null);
    } else {
        for (var i = 0, r = rects >> 2; i < count; i++, r += 4) {
            var x = HEAP32[r], y = HEAP32[r + 1];
            gl.texSubImage2D(gl.TEXTURE_2D, 0, x, y, HEAP32[r + 2], HEAP32[r + 3], gl.RGBA, gl.UNSIGNED_BYTE, HEAPU8,
                             pixels + y * stride + x * 4);
        }
    }
    // Pixel for pixel where the frame fills the canvas exactly; smoothly
    // stretched where it does not (a frame kept smaller than a huge canvas).
    var w = gl.drawingBufferWidth, h = gl.drawingBufferHeight;
    var nearest = w === width && h === height;
    if (nearest !== s.nearest) {
        var filter = nearest ? gl.NEAREST : gl.LINEAR;
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, filter);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, filter);
        s.nearest = nearest;
    }
    gl.viewport(0, 0, w, h);
    gl.drawArrays(gl.TRIANGLES, 0, 3);
    s.stale = false;
    return 1;
});
EM_JS(int, dolvere_gl_stale, (), {
    return Module.dolvereGl && Module.dolvereGl.stale ? 1 : 0;
});
// clang-format on

namespace dolvere::platform {

namespace {

// Up to this many changed rectangles are sent one call each, straight from
// the frame; more are packed into one upload (see upload_atlas.h).
constexpr std::size_t DIRECT_UPLOADS = 2;

}  // namespace

std::unique_ptr<WebGlPresenter> WebGlPresenter::open() {
    if (dolvere_gl_open() == 0) return nullptr;
    return std::unique_ptr<WebGlPresenter>(new WebGlPresenter());
}

WebGlPresenter::~WebGlPresenter() = default;

bool WebGlPresenter::present(const PixelFrame& frame, const std::vector<PixelRect>* changed) {
    if (!frame.pixels) return false;
    int count = -1;
    const UploadAtlas* atlas = nullptr;
    std::optional<UploadAtlas> packed;
    if (changed) {
        _rects.clear();
        std::vector<PixelRect> inside;
        for (const PixelRect& r : rects_for_upload(*changed)) {
            // WebGL would refuse the whole call for a rectangle past the
            // texture's edge.
            const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
            const int x1 = std::min(r.x + r.width, frame.width), y1 = std::min(r.y + r.height, frame.height);
            if (x1 > x0 && y1 > y0) inside.push_back({x0, y0, x1 - x0, y1 - y0});
        }
        // A few rectangles go straight from the frame; more go packed
        // into the atlas, in one upload, or as the whole frame (also one)
        // when they do not fit in it.
        if (inside.size() > DIRECT_UPLOADS) {
            packed = pack_upload_atlas(inside, frame.width, frame.height);
            if (packed) {
                copy_into_atlas(frame, *packed, _atlas);
                atlas = &*packed;
                _quads.clear();
                for (const AtlasPlacement& p : packed->placements) {
                    const auto x0 = static_cast<float>(p.from.x), y0 = static_cast<float>(p.from.y);
                    const auto x1 = static_cast<float>(p.from.x + p.from.width);
                    const auto y1 = static_cast<float>(p.from.y + p.from.height);
                    const auto dx = static_cast<float>(p.x - p.from.x), dy = static_cast<float>(p.y - p.from.y);
                    _quads.insert(_quads.end(), {x0, y0, dx, dy, x1, y0, dx, dy, x0, y1, dx, dy,  //
                                                 x0, y1, dx, dy, x1, y0, dx, dy, x1, y1, dx, dy});
                }
            }
        } else {
            for (const PixelRect& r : inside) _rects.insert(_rects.end(), {r.x, r.y, r.width, r.height});
            count = static_cast<int>(inside.size());
        }
    }
    return dolvere_gl_present(frame.pixels, frame.width, frame.height, frame.stride, _rects.data(), count,
                              atlas ? _atlas.data() : nullptr, atlas ? atlas->width : 0, atlas ? atlas->height : 0,
                              _quads.data(), atlas ? static_cast<int>(_quads.size() / 4) : 0) != 0;
}

bool WebGlPresenter::needs_present() const { return dolvere_gl_stale() != 0; }

}  // namespace dolvere::platform

#endif
