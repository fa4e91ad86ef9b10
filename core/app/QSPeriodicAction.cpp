// Work that platform invokers run on a timer or at idle time, and the factory of those invokers.
#include "QSPeriodicAction.h"

QSPeriodicAction::~QSPeriodicAction() = default;

bool QSPeriodicAction::IsReady() { return true; }

QSPeriodicInvoker::~QSPeriodicInvoker() = default;

QSPeriodicActionFactory::~QSPeriodicActionFactory() = default;
