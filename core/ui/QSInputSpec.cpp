// The plain input spec.
#include "QSInputSpec.h"

QSInputSpec::~QSInputSpec() = default;

bool QSInputSpec::Validate(const std::string&) const { return true; }
