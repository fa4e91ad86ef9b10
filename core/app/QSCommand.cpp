// Command handles: a command implementation and a command-update object, each shared by their copies.
#include "QSCommand.h"

QSCommandImp::~QSCommandImp() = default;

bool QSCommandImp::Execute() { return false; }

bool QSCommandImp::Query(std::int32_t) { return false; }

QSCommandUIObjectImp::~QSCommandUIObjectImp() = default;
