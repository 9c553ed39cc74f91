// Built, never run: X's macros must not reach the names of the seam and the toolkit. This unit
// takes the X headers as the Linux backend does, then every header of platform/ and toolkit/
// (SeamHeaders.h, made by the build from the folders), and uses the names that X's macros would
// rewrite; a macro left over fails the build here.

#include "platform/linux/Xlib.h"

#include "SeamHeaders.h"

static_assert(TWindowHandle::None == TWindowHandle{0});
static_assert(TTimerId::None == TTimerId{0});
static_assert(TIconHandle::None == TIconHandle{0});
static_assert(TRegionHandle::None == TRegionHandle{0});
static_assert(TRegKey::None == TRegKey{0});
static_assert(TTokenHandle::None == TTokenHandle{0});
static_assert(TPrefix::None != TPrefix::Accelerator);
static_assert(TWindowFrame::None != TWindowFrame::Dialog);
static_assert(TTaskbarButton::None != TTaskbarButton::Shown);
static_assert(TCloseAction::None != TCloseAction::Hide);
static_assert(TFormBorderStyle::None != TFormBorderStyle::Dialog);

// X's values under our names.
static_assert(XNone == 0 && XTrue == 1 && XFalse == 0 && XSuccess == 0);
static_assert(sizeof(XBool) == sizeof(int) && sizeof(XStatus) == sizeof(int));
