// The base of the exporters: writes a whole export into an output stream and answers whether it got there.
#include "QSAVExport.h"

#include "QSException.h"

#include <exception>

QSAVExport::QSAVExport(QSOStream& stream) : mStream(stream) {}

QSAVExport::~QSAVExport() = default;

QSAVExportResult QSAVExport::Export()
{
    try {
        WriteExport();
        return {true, ""};
    } catch (const QSException& e) {
        return {false, e.GetMessage()};
    } catch (const std::exception& e) {
        return {false, e.what()};
    }
}
