// The floor the program's start-up is measured against: SDL started as the program starts it (software
// framebuffer, the same two start variables), one 861x572 window shown, one filled present, then idle
// until Esc or close. It says on standard error when that present is done, as the program's marker does.
#include <SDL.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

int main(int, char**) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    setenv("XCOMPOSEFILE", "/dev/null", 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("xiaomian floor", 50, 50, 861, 572, SDL_WINDOW_HIDDEN);
    if (!window) return 1;
    SDL_ShowWindow(window);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return 1;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0xF0, 0xF0, 0xF0));
    SDL_UpdateWindowSurface(window);
    timespec cpu{};  // all threads' processor time so far, as the program's marker says it
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::fprintf(stderr, "xiaomian: first complete frame, cpu %.3f ms\n",
                 double(cpu.tv_sec) * 1e3 + double(cpu.tv_nsec) / 1e6);
    std::fflush(stderr);
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT) break;
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) break;
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
