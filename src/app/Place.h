#pragma once
// Laying out a form: each control is made by the form, which owns it, and put in its place.

#include "toolkit/Form.h"

template <class T>
T* Place(TForm& Form, TRect Bounds) {
  T* Control = Form.Create<T>();
  Control->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
  return Control;
}
