// bare-sdl-window: the floor for the window's costs. A bare SDL2 window of
// 640 x 480 on the window's own pixels, black, with an 8 x 2 underline that
// blinks every 500 ms, and nothing else. bench/window.sh measures the
// program's start and idle CPU against it.
#include <SDL.h>

int main(int, char**) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        640, 480, 0);
  if (window == nullptr) return 1;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return 1;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  SDL_UpdateWindowSurface(window);
  const SDL_Rect cursor{80, 78, 8, 2};
  bool on = true;
  Uint64 next = SDL_GetTicks64();
  for (;;) {
    const Uint64 now = SDL_GetTicks64();
    if (now >= next) {
      SDL_FillRect(surface, &cursor, on ? SDL_MapRGB(surface->format, 255, 255, 255) : 0);
      SDL_UpdateWindowSurfaceRects(window, &cursor, 1);
      on = !on;
      next = now + 500;
    }
    const Uint64 later = SDL_GetTicks64();
    SDL_Event event;
    if (next > later && SDL_WaitEventTimeout(&event, static_cast<int>(next - later)) == 1) {
      if (event.type == SDL_QUIT) break;
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        SDL_UpdateWindowSurface(window);
      }
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
