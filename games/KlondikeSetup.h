#pragma once

#include <QString>
#include <array>

class StackClass;

// The set-up that the two Klondike games share: four foundations, seven
// columns, the stock, the waste pile and, in "Klondike Deal 3", the fan that
// spreads the turned cards over the waste pile. Each game passes its own fields.
namespace KlondikeSetup {

struct Fields
{
    std::array<StackClass**, 4> foundations;
    std::array<StackClass**, 7> tableaus;
    StackClass** stock;
    StackClass** wastepile;
    StackClass** fan; // nullptr in "Klondike Deal 1"
};

void Initialize(const Fields& fields, const QString& stockHelp);
void SetStackPositions(const Fields& fields);
void InitialDeal(const Fields& fields);
void SetDataAfterRestore(const Fields& fields);

} // namespace KlondikeSetup
