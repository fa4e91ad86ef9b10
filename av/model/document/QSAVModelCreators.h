// Start-up registration of the creators of the model's classes that are stored by class name.
#pragma once

// Registers the creators of the container specifications and the field
// rules, among them the older name under which body rules were stored.
// Called once at start-up, before any document or format is read; calling
// it again changes nothing.
void RegisterAVModelCreators();
