// The openers of one open operation, asked in a fixed order, and the one failure an open reports.
#include "QSAVOpenerRegistry.h"

#include "FreedMemory.h"
#include "PathText.h"
#include "QSAVFileOpener_v1.h"
#include "QSAVNativeFileOpener.h"
#include "QSAVScriptTooLarge.h"
#include "QSFileConverterOpener.h"
#include "QSFile.h"

#include <exception>
#include <new>

namespace {

using MakeOpener = std::shared_ptr<QSAVFileOpenInterface> (*)(QSAVOpenProgressFactory* progress);

// Every opener shows its progress while it reads.
template <class Opener>
std::shared_ptr<QSAVFileOpenInterface> Make(QSAVOpenProgressFactory* progress)
{
    return std::make_shared<Opener>(progress);
}

// Newest generation first; the interchange file before the binary documents,
// whose headers it cannot be mistaken for.
const MakeOpener kOpeners[] = {
    &Make<QSAVFileOpener_v2_5>, &Make<QSAVFileOpener_v2_0>, &Make<QSFileConverterOpener>,
    &Make<QSAVFileOpener_v1_1>, &Make<QSAVFileOpener_v1_0>,
};

} // namespace

QSAVOpenException::QSAVOpenException(const std::string& fileName, const std::string& cause, Kind kind)
    : QSFileException("Could not open " + kernel::PathInText(fileName)), mCause(cause), mKind(kind)
{
}

QSAVOpenException::~QSAVOpenException() = default;

QSAVOpenerRegistry::QSAVOpenerRegistry(QSAVDocument& document, QSAVOpenProgressFactory* progress)
    : mDocument(document)
{
    for (MakeOpener make : kOpeners)
        mOpeners.push_back(make(progress));
}

QSAVOpenerRegistry::~QSAVOpenerRegistry() = default;

std::int32_t QSAVOpenerRegistry::OpenFile(const QSFile& file)
{
    // An open that failed (refused, damaged, cancelled) has read much and thrown it away, the
    // openers having let go of it: what it freed goes back to the system.
    struct GivesBackUnlessOpened {
        bool opened = false;
        ~GivesBackUnlessOpened()
        {
            if (!opened)
                ReturnFreedMemory();
        }
    } givesBack;
    try {
        const std::int32_t result = AskOpeners(file);
        givesBack.opened = result == 1;
        return result;
    } catch (const QSAVOpenException&) {
        throw;
    } catch (const QSCancelledException&) {
        // The writer stopped the open: no failure to report.
        throw;
    } catch (const QSFileVersionException& e) {
        throw QSAVOpenException(file.GetName(), e.GetMessage(), QSAVOpenException::Kind::VersionRefused);
    } catch (const QSException& e) {
        if (QSAVScriptTooLarge::IsTooLargeFailure(e))
            throw QSAVOpenException(file.GetName(), QSAVScriptTooLarge().GetMessage(), QSAVOpenException::Kind::TooLarge);
        throw QSAVOpenException(file.GetName(), e.GetMessage(), QSAVOpenException::Kind::Other);
    } catch (const std::bad_alloc&) {
        throw QSAVOpenException(file.GetName(), "Out of memory", QSAVOpenException::Kind::Other);
    } catch (const std::exception& e) {
        throw QSAVOpenException(file.GetName(), e.what(), QSAVOpenException::Kind::Other);
    }
}

std::int32_t QSAVOpenerRegistry::AskOpeners(const QSFile& file)
{
    mOpened = nullptr;
    for (const auto& opener : mOpeners) {
        if (!opener->CanOpen(file))
            continue;
        try {
            mOpened = opener.get();
            return opener->Open(file, mDocument);
        } catch (const QSAVFileOpenInterface::NotTheirs&) {
            mOpened = nullptr;
        }
    }
    return 0;
}
