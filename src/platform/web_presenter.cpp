#ifdef __EMSCRIPTEN__

#include "platform/web_presenter.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/frame_upload.h"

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
        var program = gl.createProgram();
        [[gl.VERTEX_SHADER, vertex], [gl.FRAGMENT_SHADER, fragment]].forEach(function (part) {
            var shader = gl.createShader(part[0]);
            gl.shaderSource(shader, part[1]);
            gl.compileShader(shader);
            gl.attachShader(program, shader);
            gl.deleteShader(shader);
        });
        gl.linkProgram(program);
        if (!gl.getProgramParameter(program, gl.LINK_STATUS)) return false;
        gl.useProgram(program);
        s.program = program;
        s.texture = null;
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
EM_JS(int, dolvere_gl_present, (const void* pixels, int width, int height, int stride, const int* rects, int count), {
    var s = Module.dolvereGl;
    var gl = s.gl;
    if (!s.program || gl.isContextLost()) return 0;
    var whole = count < 0;
    if (width !== s.width || height !== s.height) {
        if (s.texture) gl.deleteTexture(s.texture);
        s.texture = gl.createTexture();
        gl.bindTexture(gl.TEXTURE_2D, s.texture);
        gl.texStorage2D(gl.TEXTURE_2D, 1, gl.RGBA8, width, height);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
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

std::unique_ptr<WebGlPresenter> WebGlPresenter::open() {
    if (dolvere_gl_open() == 0) return nullptr;
    return std::unique_ptr<WebGlPresenter>(new WebGlPresenter());
}

WebGlPresenter::~WebGlPresenter() = default;

bool WebGlPresenter::present(const PixelFrame& frame, const std::vector<PixelRect>* changed) {
    if (!frame.pixels) return false;
    int count = -1;
    if (changed) {
        _rects.clear();
        for (const PixelRect& r : rects_for_upload(*changed)) {
            // WebGL would refuse the whole call for a rectangle past the
            // texture's edge.
            const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
            const int x1 = std::min(r.x + r.width, frame.width), y1 = std::min(r.y + r.height, frame.height);
            if (x1 > x0 && y1 > y0) _rects.insert(_rects.end(), {x0, y0, x1 - x0, y1 - y0});
        }
        count = static_cast<int>(_rects.size() / 4);
    }
    return dolvere_gl_present(frame.pixels, frame.width, frame.height, frame.stride, _rects.data(), count) != 0;
}

bool WebGlPresenter::needs_present() const { return dolvere_gl_stale() != 0; }

}  // namespace dolvere::platform

#endif
