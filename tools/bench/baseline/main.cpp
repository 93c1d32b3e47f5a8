// What the machine can do with none of the game's code. It prints a line when a bare GL window has shown its first
// frame. Given a count, it then draws so many frames of one blended full-screen picture, and prints for each the
// milliseconds on the clock and on the processors.

#include <GLES2/gl2.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int kWidth = 750;
constexpr int kHeight = 1334;

constexpr const char* kVertexShader = R"(
attribute vec2 corner; varying vec2 source;
void main() { gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0); source = corner; })";
constexpr const char* kFragmentShader = R"(
precision highp float; varying vec2 source; uniform sampler2D picture;
void main() { gl_FragColor = texture2D(picture, source); })";

// Sets up SDL's offscreen driver and a GLES 2 context. The GL attributes have to be set before the
// window is made, since SDL reads them then. A null result covers failure at each stage, and main
// prints SDL's own message for it.
SDL_Window* openWindow() {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel :
         {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_ALPHA_SIZE, SDL_GL_STENCIL_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_Window* window = SDL_CreateWindow("Baseline", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    return window && SDL_GL_CreateContext(window) ? window : nullptr;
}

// Compile and link results are not read here. After a failed link, glUseProgram records a GL
// error, and main finds it at the end and turns it into the exit status.
void useProgram() {
    const GLuint program = glCreateProgram();
    const auto attach = [program](GLenum kind, const char* source) {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    };
    attach(GL_VERTEX_SHADER, kVertexShader);
    attach(GL_FRAGMENT_SHADER, kFragmentShader);
    glLinkProgram(program);
    glUseProgram(program);
}

void preparePicture() {
    // Static because GL keeps only the pointer to these corners and reads them at each draw, after
    // this function has returned.
    static constexpr float kCorners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    // All four channels are 128, so the colour is already multiplied by its alpha, as the blend
    // function below expects. Over a cleared black pixel that gives 128 + 0 * (1 - 128/255) = 128.
    const std::vector<unsigned char> halfClearGrey(std::size_t{4} * kWidth * kHeight, 128);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, halfClearGrey.data());
    // Neither side of the picture is a power of two. GLES 2 samples such a texture only with a
    // filter that needs no mipmaps and with both wraps clamped; otherwise it reads as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kCorners);
    glEnableVertexAttribArray(0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void timeFrame() {
    const auto start = std::chrono::steady_clock::now();
    // std::clock counts the processor time of the whole process, so the threads of a software
    // renderer are included.
    const std::clock_t workAtStart = std::clock();
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Drawing calls may return before the work is done; without this wait the time would cover
    // little more than queuing them.
    glFinish();
    const std::chrono::duration<double, std::milli> passed = std::chrono::steady_clock::now() - start;
    std::printf("%f %f\n", passed.count(), static_cast<double>(std::clock() - workAtStart) * 1000 / CLOCKS_PER_SEC);
}

}  // namespace

int main(int argc, char** argv) {
    if (!openWindow()) {
        std::fprintf(stderr, "no GL window: %s\n", SDL_GetError());
        return EXIT_FAILURE;
    }
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    std::puts("shown");
    // Output to a pipe is buffered, so without the flush a reading process would see the line only
    // later, not when the frame is done.
    std::fflush(stdout);
    if (argc > 1) {
        useProgram();
        preparePicture();
        // Text that is not a number counts as 0 and draws nothing.
        for (int frames = std::atoi(argv[1]); frames > 0; --frames) timeFrame();
    }
    // Read while the context still exists, so before SDL_Quit.
    const bool drawn = glGetError() == GL_NO_ERROR;
    SDL_Quit();
    return drawn ? EXIT_SUCCESS : EXIT_FAILURE;
}
