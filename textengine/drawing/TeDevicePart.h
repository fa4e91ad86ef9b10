// The device part of the engine globals: the character constants and display symbols, the measuring device, the default font, formats and target.
#pragma once

struct TeGlobals;

// Raises 256 (having disposed what it made) when something cannot be made.
void te_init_device_part(TeGlobals* globals);
void te_dispose_device_part(TeGlobals* globals);
