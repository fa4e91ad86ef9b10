// Lengths typed by the writer: a number and an optional unit (", IN, INCH, INCHES, CM, MM), read as inches.
#pragma once

#include <string>

// The number in inches; 0 without a number or with another unit.
double ParseMeasurement(const std::string& text);
// A number, alone or followed by one of the units (any case).
bool IsValidMeasurement(const std::string& text);
// A valid measurement from minimum to maximum inches; otherwise the writer is
// told why with an alert and the answer is false.
bool ValidateMeasurement(const std::string& text, double minimum, double maximum);
