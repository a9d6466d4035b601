#pragma once

#include <QList>
#include <QString>
#include <array>

class StackClass;

// The set-up that the three Spider games share: ten columns, the stock, the
// waste pile and, where suits are set aside, the holder that keeps them off the
// table. Each game passes its own fields and variant values.
namespace SpiderSetup {

struct Fields
{
    std::array<StackClass**, 10> tableaus;
    StackClass** stock;
    StackClass** wastepile;
    StackClass** invisibleHolder; // nullptr in "Spider"
};

struct Variant
{
    QString tableauHelp;
    QString wasteHelp;
    QList<int> strippedSuits; // set aside before the deal, in this order
    int packs;
};

void Initialize(const Fields& fields, const Variant& variant);
void SetStackPositions(const Fields& fields);
void InitialDeal(const Fields& fields, const Variant& variant);
void SetDataAfterRestore(const Fields& fields);

} // namespace SpiderSetup
