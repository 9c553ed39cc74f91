#pragma once
// The about box, made at start-up and shown on demand.

#include "toolkit/Form.h"

class TfrmAbout : public TForm {};
