// Where the named string lists come from: the text files of the "Resources" folder.
#include "QSStringListSource.h"

QSStringListSource::~QSStringListSource() = default;
