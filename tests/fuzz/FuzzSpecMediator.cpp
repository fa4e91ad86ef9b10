// Fuzzes the container-specification mediator over stored page layouts: the areas of a page read from a document are
// joined as an editing window joins them and then moved, hidden and offset for the hole punch.
#include "FuzzModelSupport.h"
#include "FuzzSeeds.h"
#include "QSAVComplexAVHeaderContainerSpec.h"
#include "QSAVContainerSpecMediator.h"
#include "QSAVContainerSpecMediatorOwnerInterface.h"
#include "QSAVFormat.h"
#include "QSAVFormatFactory.h"
#include "QSAVHeaderFooterContainerSpec.h"
#include "QSAVMultiColumnContainerSpec.h"
#include "QSAVPageContainerSpec.h"
#include "QSAVPaginationContextContainerSpec.h"
#include "QSException.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace fuzzmodel;

// Every run of the mediator, nested ones included, must end by telling the owner.
class Owner : public QSAVContainerSpecMediatorOwnerInterface {
public:
    void SpecsChanged() override { ++specsChanged; }
    long specsChanged = 0;
};

class CountingMediator : public QSAVContainerSpecMediator {
public:
    explicit CountingMediator(Owner& owner) : QSAVContainerSpecMediator(&owner) {}
    void ColleagueChanged(QSTypedColleague* colleague) override
    {
        ++runs;
        QSAVContainerSpecMediator::ColleagueChanged(colleague);
    }
    long runs = 0;
};

// The readers are fuzzed on their own; a refused layout is not shown.
bool ReadLayout(const std::string& bytes, bool xml, QSStreamObject& object)
{
    try {
        Read(bytes, xml, object);
    } catch (const QSException&) {
        return false;
    }
    return true;
}

bool Sane(const QSRect& r)
{
    const std::int32_t limit = 1000000;
    return r.left > -limit && r.left < limit && r.top > -limit && r.top < limit && r.width > -limit &&
           r.width < limit && r.height > -limit && r.height < limit;
}

QSRect Grown(QSRect r, std::int32_t by)
{
    if (r.height < 1000000 && r.height > -1000000)
        r.height += by;
    return r;
}

QSRect Raised(QSRect r, std::int32_t by)
{
    if (r.top < 1000000 && r.top > -1000000)
        r.top -= by;
    return r;
}

// The areas of the page joined as the window joins them: header, footer,
// body, detailed header, pagination context, page.
struct JoinedPage {
    Owner owner;
    CountingMediator mediator{owner};
    QSAVPageContainerSpec& page;
    QSAVHeaderFooterContainerSpec* header;
    QSAVHeaderFooterContainerSpec* footer;
    QSAVMultiColumnContainerSpec* body;
    QSAVComplexAVHeaderContainerSpec* detailed;

    explicit JoinedPage(QSAVPageContainerSpec& spec)
        : page(spec),
          header(spec.FindSpec<QSAVHeaderFooterContainerSpec>(0)),
          footer(spec.FindSpec<QSAVHeaderFooterContainerSpec>(1)),
          body(spec.GetMultiColumnSpec()),
          detailed(spec.GetDetailedHeaderSpec())
    {
        Join(header, kAVPageHeaderColleague);
        Join(footer, kAVPageFooterColleague);
        Join(body, kAVBodyColleague);
        Join(detailed, kAVDetailedHeaderColleague);
        Join(spec.GetPaginationContextSpec(), kAVPaginationContextColleague);
        Join(&spec, kAVPageSpecColleague);
        if (detailed)
            detailed->LocationChanged();
    }
    ~JoinedPage() { mediator.DetachAllColleagues(); }

    void Join(QSTypedColleague* colleague, std::int32_t type)
    {
        if (!colleague)
            return;
        colleague->SetType(type);
        colleague->SetMediator(&mediator);
    }

    void Act(std::uint8_t code)
    {
        const std::int32_t amount = code >> 3;
        switch (code & 7) {
        case 0:
            page.SetOffsetForHolePunch(!page.GetOffsetForHolePunch());
            break;
        case 1:
            if (header)
                header->SetLocation(Grown(header->GetFirstPageLocation(), amount));
            break;
        case 2:
            if (footer) {
                // Set where it stands the footer is not moved, and not pinned either.
                const QSRect asked = Raised(footer->GetFirstPageLocation(), amount);
                const bool moved = !(asked == footer->GetFirstPageLocation());
                footer->SetFirstPageLocation(asked);
                if (moved)
                    CheckFooterPinned();
            }
            break;
        case 3:
            if (header)
                header->SetWhichPages(amount % 4);
            break;
        case 4:
            if (footer)
                footer->SetWhichPages(amount % 4);
            break;
        case 5:
            if (detailed)
                detailed->SetWhichPages(amount % 4);
            break;
        case 6:
            if (detailed)
                detailed->SetHeaderEntries(std::vector<std::string>(static_cast<std::size_t>(amount % 40)));
            break;
        default:
            if (body)
                body->SetLocation(body->GetFirstPageLocation());
            break;
        }
        if (owner.specsChanged != mediator.runs)
            std::abort();
    }

    // The footer ends one point above the page area's bottom once it moved.
    void CheckFooterPinned() const
    {
        const QSRect area = page.GetPageDimensions();
        const QSRect first = footer->GetFirstPageLocation();
        if (!Sane(area) || !Sane(first))
            return;
        if (first.top != area.top + area.height - first.height - 1)
            std::abort();
    }
};

} // namespace

// An input is a flag byte (bit 0: the XML form), a count n, n action codes,
// then the stored page layout.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    Start();
    const bool xml = (data[0] & 1) != 0;
    const std::size_t actions = std::min<std::size_t>(data[1], size - 2);
    const std::string bytes(reinterpret_cast<const char*>(data + 2 + actions), size - 2 - actions);
    QSAVPageContainerSpec page;
    if (!ReadLayout(bytes, xml, page))
        return 0;
    JoinedPage joined(page);
    for (std::size_t k = 0; k < actions; ++k)
        joined.Act(data[2 + k]);
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    Start();
    FixedMetrics metrics;
    QSAVFormatFactory factory(metrics);
    const std::unique_ptr<QSAVFormat> formats[] = {factory.CreateTwoColumnAVFormat(),
                                                   factory.CreateRadioTwoColumnFormat(),
                                                   factory.CreateRadioThreeColumnFormat(), factory.CreateLinearFormat()};
    // Every action once, with a few amounts.
    const std::uint8_t codes[] = {0, 8 * 20 + 1, 8 * 30 + 2, 8 * 3 + 3, 8 * 3 + 4, 8 * 0 + 5, 8 * 9 + 6, 7, 0};
    const std::string actions(reinterpret_cast<const char*>(codes), sizeof codes);
    int n = 0;
    for (const auto& format : formats) {
        const std::string number = std::to_string(++n);
        const QSAVPageContainerSpec& page = format->GetPageContainerSpec();
        const std::string prefix = std::string(1, static_cast<char>(actions.size())) + actions;
        seeds.Add("page-" + number + "-binary", std::string(1, '\0') + prefix + WriteBinary(page));
        seeds.Add("page-" + number + "-xml", std::string(1, '\1') + prefix + WriteXml(page));
    }
}
