#pragma once
#include "screens/PanelRateUs.h"
