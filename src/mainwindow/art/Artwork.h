#pragma once
// The main window's artwork, carried in the program deflated: Windows BMP files as made by
// tools/artwork/make-artwork. Each image strip has its images side by side and a 1-bit mask
// in which white marks the transparent pixels. The two icons are Windows ICO files: the
// program's own and the main form's, for a backend that has no resource file to take them from.
// The skin and each strip and mask have a 2x copy too, the same drawing at twice the size, which
// a window at 200 % and more shows.

#include "toolkit/Inflate.h"

namespace Artwork {
extern const TDeflated Skin;
extern const TDeflated Skin2x;
extern const TDeflated OnOff;
extern const TDeflated OnOffMask;
extern const TDeflated OnOff2x;
extern const TDeflated OnOffMask2x;
extern const TDeflated Arrows;
extern const TDeflated ArrowsMask;
extern const TDeflated Arrows2x;
extern const TDeflated ArrowsMask2x;
extern const TDeflated CloseHide;
extern const TDeflated CloseHideMask;
extern const TDeflated CloseHide2x;
extern const TDeflated CloseHideMask2x;
extern const TDeflated About;
extern const TDeflated AboutMask;
extern const TDeflated About2x;
extern const TDeflated AboutMask2x;
extern const TDeflated MainIcon;
extern const TDeflated FormIcon;
} // namespace Artwork
