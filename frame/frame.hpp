// Everything the frame offers to the other subsystems.
#pragma once

#include "frame/files.hpp"
#include "frame/format.hpp"
#include "frame/links.hpp"
#include "frame/messages.hpp"
#include "frame/numbers.hpp"
#include "frame/options.hpp"
#include "frame/replace.hpp"
#include "frame/startup.hpp"
#include "frame/system.hpp"
#include "frame/text.hpp"
#include "frame/units.hpp"
