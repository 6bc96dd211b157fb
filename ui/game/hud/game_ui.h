// CGameUi: the in-game HUD, the process "ui" while a game runs (new game,
// load game and the resumed game register a fresh one). Each tick it
// carries out the load and save requests that the load and save screens
// leave in its variables (loadgame; savegame with savegamedescription) and
// the quick load and quick save keys, shows its one-line message, dims the
// world while an overlay screen is open, switches between its panels
// (dashboard, dialogue, container) and refreshes the dashboard's displays.
// All its state is entities and variables; each panel's rules live in a
// file of their own (inventory_bar, money_pouch, container_panel,
// dialogue_panel, dashboard_elements, hud_displays).
#pragma once

#include "core/entities/process.h"

#include <string>

class CGameUi : public CGenericProcess {
public:
    CGameUi() = default;
    bool Load() override;
    void Update() override;
    void Draw() override;

    // The money pouch and the merchant's prices.
    void AddMoney(int amount);
    void SpendMoney(int amount);
    int GetBuyPrice(const std::string& item, int count) const;
    int GetSellPrice(const std::string& item, int count) const;

    // The inventory bar: the dashboard's event handler, one click of the
    // first mouse button on inventory slot 0..39, the number keys' eating.
    void UpdateInventory(const std::string& element, int events);
    void InventoryClickSlot(int slot, int events);
    bool QuickUseItem();

    // The container and trade panel while the level names a container.
    void UpdateContainer(const std::string& element, int events);

    // The dialogue panel while a cutscene runs.
    void UpdateDialogue();

private:
    // Tests reach the dashboard's handlers through it.
    friend class CHudPanelProbe;

    // False when the tick ends here (the HUD may be gone).
    bool HandleLoadRequest();
    void HandleSaveRequest();
    void ShowMessage();
    // True when the panels run this tick (no overlay, nothing examined).
    bool DimUnderOverlay();
    // The active panel chosen, its navigation elements registered and its
    // routine run; element and events are the navigation's result.
    void SwitchPanel(std::string& element, int& events);
    void RegisterDashboardSet();

    // The dashboard's other elements, run inside UpdateInventory: the
    // tooltips on hover, the clicks, and every tick the hint button, the
    // skill arrows and the health and energy read-outs.
    void ShowDashboardTooltip(const std::string& element);
    void ClickDashboardElement(const std::string& element);
    void UpdateDashboardControls(const std::string& element, int events);

    // The dashboard and panel displays of each tick; element and events
    // are the navigation's result (empty and 0 when it did not run).
    void UpdateDisplays(const std::string& element, int events);
    // While the player is dead only the health gauge moves, toward empty.
    void FadeGaugeForDeath();
};

// The HUD while a game runs, or null.
CGameUi* FindGameUi();
