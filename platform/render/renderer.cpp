#include "platform/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/engine/log.h"

namespace qv {

void SceneRenderer::Draw(SDL_Renderer* r) {
    SDL_SetRenderDrawColor(r, 24, 26, 38, 255);
    SDL_RenderClear(r);
}

bool SceneRenderer::CapturePng(const std::string& path) {
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surf) {
        Log::Error(std::string("capture: ") + SDL_GetError());
        return false;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
    bool ok = r != nullptr;
    if (r) {
        Draw(r);
        SDL_RenderPresent(r);
        ok = IMG_SavePNG(surf, path.c_str()) == 0;
        if (!ok) Log::Error("capture: cannot write " + path + ": " + SDL_GetError());
        SDL_DestroyRenderer(r);
    }
    SDL_FreeSurface(surf);
    return ok;
}

}  // namespace qv
