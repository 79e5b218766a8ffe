#pragma once
#include <SDL.h>

#include <vector>

namespace engine {

// SDL 2.26's software renderer rasterises each triangle in 32-bit integers, on points in half
// pixels: its edge functions, and a texel coordinate of the third corner times twice the
// triangle's area. A full-screen quad with a large texture (a background at 1280x720) overflows
// that product; the texel it then reads lies before the texture's pixels and the game crashes.
// These keep every triangle handed to it within that range by cutting a quad into smaller ones
// that map the texture the same way.

/// Whether SDL's software rasteriser computes both triangles of `quad` (corners in the order
/// bottom-left, bottom-right, top-right, top-left, as drawn with indices 0 1 2, 0 2 3) without
/// an overflow. Positions are in view pixels; `viewX`, `viewY` is where the view sits in the
/// `surfaceW` x `surfaceH` output; `textureW`, `textureH` are 0 for a fill.
bool SoftwareSafe(const SDL_Vertex quad[4], int textureW, int textureH, int viewX, int viewY, int surfaceW,
                  int surfaceH);

/// Whether SDL's software renderer would draw `quad` (as above) wrongly: it takes two triangles
/// that share a diagonal, lie square to the axes and have one colour for a rectangle, and copies
/// the texture into it from the texels at two opposite corners. That can flip a picture but not
/// turn it: a quad whose texture runs across it (turned a quarter or three quarters) would show
/// it flipped.
bool SoftwareMisreads(const SDL_Vertex quad[4], int textureW, int textureH);

/// Appends `quad` as its two triangles (indices 0 1 2, 0 2 3 of its corners); where SDL would
/// misread them, they share no index, and SDL then draws them as triangles.
void AppendForSoftware(const SDL_Vertex quad[4], int textureW, int textureH, std::vector<SDL_Vertex>& vertices,
                       std::vector<int>& indices);

/// Cuts a parallelogram `quad` into pieces that are each SoftwareSafe, leaving out the pieces
/// that lie wholly outside the view (`viewW` x `viewH`), and appends them with AppendForSoftware.
/// A quad that is safe as it is comes out as itself.
void CutForSoftware(const SDL_Vertex quad[4], int textureW, int textureH, int viewX, int viewY, int viewW, int viewH,
                    int surfaceW, int surfaceH, std::vector<SDL_Vertex>& vertices, std::vector<int>& indices);

}  // namespace engine
