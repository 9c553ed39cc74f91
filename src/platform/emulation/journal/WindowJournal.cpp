// The journal's lines for the region calls, each region and window by its handle's number, and
// for the message boxes, by caption and text.

#include "platform/emulation/journal/CallJournal.h"

namespace {

// The handle is converted to an integer because std::to_string takes only numbers; equal handles
// thus read the same in every line, which lets a test follow one region through its calls.
std::string RegionName(TRegionHandle Region) {
  return "region " + std::to_string(static_cast<std::uintptr_t>(Region));
}

std::string Shown(TPoint Point) {
  return "(" + std::to_string(Point.X) + "," + std::to_string(Point.Y) + ")";
}

} // namespace

// Lists the points in the order given, for example "region 1: polygon (0,0) (10,0) (0,10)
// winding". With no points the mode follows "polygon" directly.
void TCallJournal::CreatePolygonRegion(TRegionHandle Made, std::span<const TPoint> Points,
                                       TPolyFillMode Mode) {
  std::string Entry = RegionName(Made) + ": polygon";
  for (const TPoint& Point : Points)
    Entry += " " + Shown(Point);
  // Any mode other than Winding is written as alternate.
  Add(Entry + (Mode == TPolyFillMode::Winding ? " winding" : " alternate"));
}

void TCallJournal::CreateEllipticRegion(TRegionHandle Made, TPoint Corner, TPoint OppositeCorner) {
  Add(RegionName(Made) + ": ellipse " + Shown(Corner) + " " + Shown(OppositeCorner));
}

// The target comes first, as in an assignment; a region extended in place reads "region 1 :=
// region 1 or region 2".
void TCallJournal::CombineRegion(TRegionHandle Target, TRegionHandle First, TRegionHandle Second) {
  Add(RegionName(Target) + " := " + RegionName(First) + " or " + RegionName(Second));
}

void TCallJournal::DeleteRegion(TRegionHandle Region) {
  Add(RegionName(Region) + " deleted");
}

// The redraw is mentioned only when it was asked for.
void TCallJournal::SetWindowRegion(TWindowHandle Window, TRegionHandle Region, TRedraw Redraw) {
  Add(RegionName(Region) + " given to window " +
      std::to_string(static_cast<std::uintptr_t>(Window)) +
      (Redraw == TRedraw::Yes ? " with redraw" : ""));
}

void TCallJournal::ShowMessageBox(std::string_view Caption, std::string_view Text) {
  Add("message box: " + std::string(Caption) + ": " + std::string(Text));
}
