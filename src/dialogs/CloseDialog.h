#pragma once
// The close confirmation, made at start-up and shown on demand.

#include "toolkit/Form.h"

class TDlgClose : public TForm {};
