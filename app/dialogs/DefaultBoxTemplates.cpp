// Builds every built-in box kind from plain widgets for the desktop and phone layouts, for use
// until the UI kit registers its own.
#include "app/dialogs/DefaultBoxTemplates.h"

#include "app/dialogs/BoxManager.h"
#include "app/dialogs/BoxWidgets.h"
#include "app/dialogs/EventCardInfoBox.h"
#include "app/dialogs/InGameRatingInfoBox.h"
#include "app/dialogs/ReceiveGiftDialogue.h"
#include "app/dialogs/RewardInfoBox.h"
#include "platform/ui/CanvasGroup.h"
#include "app/dialogs/MailConfirmationBox.h"
#include "app/dialogs/PollNotificationInfoBox.h"
#include "app/dialogs/ReportIssue.h"
#include "app/dialogs/ReportUserBox.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Toggle.h"
#include "app/text/Localisation.h"

namespace scrivora {
namespace {

using namespace boxwidgets;
using platform::SceneObject;
using platform::Vector2;

// Sizes of one layout column.
struct Column {
    Vector2 panel;      // the normal box
    Vector2 longPanel;  // the long variant
    float font;
};

// The three layouts run the same builders and differ in these numbers. Many offsets in the
// builders are fixed, so a narrower panel must still hold them: the button row of the mail box,
// for one, reaches from -320 to 320 and needs 640 units.
constexpr Column kDesktop{{760, 380}, {1000, 620}, 34};
constexpr Column kPhone{{1100, 520}, {1300, 760}, 46};
constexpr Column kPortrait{{900, 900}, {940, 1300}, 46};

// The box root fills its canvas; a dim cover and a panel come first.
platform::Image* Frame(SceneObject& root, Vector2 size, bool cover = true) {
    // The cover is made before the panel so that the panel lies over it. Callers hang their
    // controls on the returned panel's object, which lets them place everything from the panel's
    // centre, with y growing upwards.
    Fill(root);
    if (cover) Cover(root);
    return Panel(root, "Panel", {0, 0}, size, PanelColour());
}

template <class Box>
Box* MakeBox(SceneObject& root, BoxManager& m) {
    // The component belongs to the root object, and callers keep a plain pointer to it. The click
    // handlers capture that pointer by value, and their buttons sit below the same root, so they
    // share the box's lifetime.
    return root.AddComponent<Box>(m);
}

BoxTemplate InfoTemplate(Column c, bool isLong) {
    // Nothing is built when the template is made. The column and the flag are copied into the
    // closure, because it runs later, once for each box that is opened. Captions are looked up in
    // that run too, so a box gets the text that is current when it opens.
    return [c, isLong](SceneObject& root, BoxManager& m) {
        const Vector2 size = isLong ? c.longPanel : c.panel;
        platform::Image* panel = Frame(root, size);
        root.SetName(isLong ? "LongInfoBox" : "InfoBox");
        auto* box = MakeBox<InfoBox>(root, m);
        box->Background = panel;
        // The sizes keep the message clear of the button at any panel height. On desktop the panel
        // is 380 high, so the message is 220 high around y 40 and ends at -70, while the button
        // around -130 has its top at -92. The gap of 22 stays the same for the long variant. The
        // text starts empty and is reached later through the Message field.
        box->Message = Text(panel->Object(), "Message", {0, 40}, {size.x - 60, size.y - 160}, "", c.font);
        TextButton(panel->Object(), "CloseButton", {0, -size.y / 2 + 60}, {240, 76}, m.Loc().GetLoc("UIKey.DialogOk"),
                   [box] { box->CancelClick(); });
    };
}

BoxTemplate PromptTemplate(Column c, bool isLong) {
    return [c, isLong](SceneObject& root, BoxManager& m) {
        const Vector2 size = isLong ? c.longPanel : c.panel;
        platform::Image* panel = Frame(root, size);
        root.SetName(isLong ? "LongPromptBox" : "PromptBox");
        auto* box = MakeBox<PromptCancelOkayBox>(root, m);
        box->Background = panel;
        box->Messagebox = Text(panel->Object(), "Message", {0, 40}, {size.x - 60, size.y - 160}, "", c.font);
        // The two buttons are 240 wide and centred on -150 and 150, so they cover -270 to -30 and
        // 30 to 270 with a gap of 60 between them, whatever the panel's width.
        TextButton(panel->Object(), "CancelButton", {-150, -size.y / 2 + 60}, {240, 76},
                   m.Loc().GetLoc("UIKey.DialogCancel"), [box] { box->CancelClick(); });
        // The last argument hands over the address of OkButtonText, so the box can reach the
        // button's caption and replace the default one.
        TextButton(
            panel->Object(), "OkButton", {150, -size.y / 2 + 60}, {240, 76}, m.Loc().GetLoc("UIKey.DialogOk"),
            [box] { box->OkClick(); }, &box->OkButtonText);
    };
}

BoxTemplate KickTemplate(Column c) {
    return [c](SceneObject& root, BoxManager& m) {
        platform::Image* panel = Frame(root, c.panel);
        auto* box = MakeBox<KickBox>(root, m);
        box->Background = panel;
        // The picture is placed from the left edge and the message is narrowed to match. On
        // desktop the picture covers x -350 to -190 and the message, 520 wide around 90, starts at
        // -170. The gap of 20 holds for the other columns, since both edges move with half the
        // panel's width.
        box->CharacterSprite =
            Panel(panel->Object(), "Character", {-c.panel.x / 2 + 110, 40}, {160, 160}, platform::Color::White());
        box->Messagebox = Text(panel->Object(), "Message", {90, 40}, {c.panel.x - 240, c.panel.y - 160}, "", c.font);
        TextButton(panel->Object(), "CancelButton", {-150, -c.panel.y / 2 + 60}, {240, 76},
                   m.Loc().GetLoc("UIKey.DialogCancel"), [box] { box->CancelClick(); });
        TextButton(
            panel->Object(), "OkButton", {150, -c.panel.y / 2 + 60}, {240, 76}, m.Loc().GetLoc("UIKey.DialogOk"),
            [box] { box->OkClick(); }, &box->OkButtonText);
    };
}

BoxTemplate WaitTemplate(Column c) {
    return [c](SceneObject& root, BoxManager& m) {
        platform::Image* panel = Frame(root, c.panel);
        auto* box = MakeBox<PromptCancelBox>(root, m);
        box->Background = panel;
        box->Message = Text(panel->Object(), "Message", {0, 40}, {c.panel.x - 60, c.panel.y - 160}, "", c.font);
        // The box keeps the button's scene object here, not the button component, so the field can
        // be used to show or hide the button as a whole.
        box->Button = &TextButton(panel->Object(), "CancelButton", {0, -c.panel.y / 2 + 60}, {240, 76},
                                  m.Loc().GetLoc("UIKey.DialogCancel"), [box] { box->CancelClick(); })
                           ->Object();
    };
}

BoxTemplate GetTextTemplate(Column c) {
    return [c](SceneObject& root, BoxManager& m) {
        // The frame is put together by hand because the shared helper returns the panel alone, and
        // this box also needs the cover, both as an object and as something to click. The order is
        // still cover first, then panel.
        Fill(root);
        platform::Image* cover = Cover(root);
        auto* coverButton = cover->Object().AddComponent<platform::Button>();
        platform::Image* panel = Panel(root, "Panel", {0, 0}, c.panel, PanelColour());
        auto* box = MakeBox<GetTextPromptBox>(root, m);
        box->Background = panel;
        // Both fields refer to the same cover: one to its object, the other to the button
        // component on it. Switching the object off therefore takes the click listener with it.
        box->raycastBlock = &cover->Object();
        box->raycastClickListener = coverButton;
        // A click beside the box cancels it.
        coverButton->onClick.Subscribe([box] { box->CancelClick(); });
        box->Messagebox = Text(panel->Object(), "Message", {0, c.panel.y / 2 - 70}, {c.panel.x - 60, 90}, "", c.font);
        box->InputField = TextInput(panel->Object(), "Input", {0, 10}, {c.panel.x - 100, 80});
        TextButton(panel->Object(), "CancelButton", {-150, -c.panel.y / 2 + 60}, {240, 76},
                   m.Loc().GetLoc("UIKey.DialogCancel"), [box] { box->CancelClick(); });
        box->OkButton = TextButton(panel->Object(), "OkButton", {150, -c.panel.y / 2 + 60}, {240, 76},
                                   m.Loc().GetLoc("UIKey.DialogOk"), [box] { box->OkClick(); });
        // The background image sits on the same object as the button, so it is fetched from there.
        // This has to come after OkButton is assigned.
        box->OkButtonBG = box->OkButton->Object().GetComponent<platform::Image>();
    };
}

// The leave box: main menu, (return to lobby), cancel, and the settings button.
BoxTemplate LeaveTemplate(Column c, bool withReturn, bool withSettings) {
    return [c, withReturn, withSettings](SceneObject& root, BoxManager& m) {
        Fill(root);
        Cover(root);
        // Both papers and all the buttons hang below this one transform, so scaling it moves them
        // together, while the cover stays outside and keeps filling the screen.
        platform::RectTransform& scale = Place(root, "ScaleTarget", {0, 0}, c.panel);
        auto* box = root.AddComponent<QuitOrLobbyBox>(m);
        box->ScaleTarget = &scale;
        box->BackPaper = Panel(scale.Object(), "BackPaper", {0, 0}, c.panel, {0.85f, 0.80f, 0.70f, 1});
        // The front paper is 20 units smaller each way, which leaves a border of 10 of the back
        // paper showing on every side. It is made second so that it lies on top, and the controls
        // are its children.
        box->FrontPaper = Panel(scale.Object(), "FrontPaper", {0, 0}, c.panel - Vector2{20, 20}, PanelColour());
        SceneObject& front = box->FrontPaper->Object();
        Text(front, "Title", {0, c.panel.y / 2 - 60}, {c.panel.x - 60, 70}, m.Loc().GetLoc("UIKey.DialogLeaveTitle"),
             c.font);
        // The row is shared out evenly among two or three buttons, inside a margin of 40 on each
        // side. On desktop with three, each slot is 680 / 3, about 226.7 wide, and the centres are
        // about -226.7, 0 and 226.7. With two, the slots are 340 wide and the centres are -170 and
        // 170. Each button is 20 narrower than its slot, which makes the gaps.
        const float row = withReturn ? 3 : 2;
        const float width = (c.panel.x - 80) / row;
        float x = -(c.panel.x - 80) / 2 + width / 2;
        TextButton(front, "MainMenuButton", {x, -20}, {width - 20, 76}, m.Loc().GetLoc("UIKey.DialogMainMenu"),
                   [box] { box->GoToMainMenuClick(); });
        x += width;
        if (withReturn) {
            // This button gets no click handler here; the box receives it through
            // ReturnLobbyButton. Moving x on inside the branch is what lets the cancel button take
            // the next free slot in both variants.
            box->ReturnLobbyButton = TextButton(front, "ReturnLobbyButton", {x, -20}, {width - 20, 76},
                                                m.Loc().GetLoc(TranslateKey::ReturnToLobby), {});
            x += width;
        }
        TextButton(front, "CancelButton", {x, -20}, {width - 20, 76}, m.Loc().GetLoc("UIKey.DialogCancel"),
                   [box] { box->CancelClick(); });
        if (withSettings) {
            // The lower pair is placed at fixed offsets: the first button covers x -190 to 30 and
            // the second 50 to 270, so they stay 20 apart in each column.
            box->SettingsButton = TextButton(front, "SettingsButton", {-80, -c.panel.y / 2 + 60}, {220, 64},
                                             m.Loc().GetLoc(TranslateKey::Settings), [box] { box->OpenSettings(); });
            TextButton(front, "FeedbackButton", {160, -c.panel.y / 2 + 60}, {220, 64},
                       m.Loc().GetLoc(TranslateKey::ReportIssueHeader), [box] { box->OpenFeedback(); });
        }
    };
}

// The game-settings box belongs to the menus; this stand-in only closes.
BoxTemplate SettingsTemplate(Column c) {
    return [c](SceneObject& root, BoxManager& m) {
        platform::Image* panel = Frame(root, c.panel);
        // The same simple box type serves the event notification below. It has no message field to
        // fill, so the text is written into the labels directly while the box is built.
        auto* box = root.AddComponent<CancelableSimpleBox>(m);
        Text(panel->Object(), "Title", {0, 60}, {c.panel.x - 60, 80}, m.Loc().GetLoc(TranslateKey::Settings), c.font);
        TextButton(panel->Object(), "CloseButton", {0, -c.panel.y / 2 + 60}, {240, 76},
                   m.Loc().GetLoc("UIKey.DialogOk"), [box] { box->CancelClick(); });
    };
}

BoxTemplate EventNotificationTemplate(Column c) {
    return [c](SceneObject& root, BoxManager& m) {
        platform::Image* panel = Frame(root, c.panel);
        auto* box = root.AddComponent<CancelableSimpleBox>(m);
        // The analytics names are set on the component after it is added, since the type is shared
        // and the names belong to this kind of box.
        box->analyticsNameForOpen = "EventNotification:Open";
        box->analyticsNameForClose = "EventNotification:Close";
        Text(panel->Object(), "Message", {0, 40}, {c.panel.x - 60, c.panel.y - 160},
             m.Loc().GetLoc("UIKey.DialogEventNotice"), c.font);
        TextButton(panel->Object(), "CloseButton", {0, -c.panel.y / 2 + 60}, {240, 76},
                   m.Loc().GetLoc("UIKey.DialogOk"), [box] { box->CancelClick(); });
    };
}

// A dropdown with a value picker over it.
ValuePicker* Picker(SceneObject& parent, const std::string& name, Vector2 centre, Vector2 size,
                    const std::vector<std::string>& options, float font) {
    platform::RectTransform& rt = Place(parent, name, centre, size);
    auto* image = rt.Object().AddComponent<platform::Image>();
    image->color = platform::Color::White();
    auto* dropdown = rt.Object().AddComponent<platform::Dropdown>();
    // The image has to exist before this line, because the dropdown uses it as its target graphic.
    // The caption below is likewise made before it is handed over.
    dropdown->targetGraphic = platform::Handle<platform::Graphic>(image);
    platform::Label* caption = Text(rt.Object(), "Caption", {0, 0}, {size.x - 20, size.y}, "", font);
    dropdown->captionText = platform::Handle<platform::Label>(caption);
    dropdown->AddOptions(options);
    // The caption was created empty, so it is refreshed once the options are in place to show the
    // current choice.
    dropdown->RefreshShownValue();
    // The picker wraps the dropdown by reference and is added to the same object, so the two go
    // away together. Callers see it through the ValuePicker interface alone.
    return rt.Object().AddComponent<DropdownValuePicker>(*dropdown);
}

// The feedback form. Desktop and phone differ in size; portrait stacks taller.
BoxTemplate ReportIssueTemplate(Column c) {
    return [c](SceneObject& root, BoxManager& m) {
        // The form needs more height than a long box, so 120 is added: 740 on desktop, which puts
        // top at 370 and bottom at -370.
        const Vector2 size{c.longPanel.x, c.longPanel.y + 120};
        platform::Image* panel = Frame(root, size);
        SceneObject& p = panel->Object();
        auto* form = root.AddComponent<ReportIssue>(m);
        const float top = size.y / 2;
        const float w = size.x - 80;
        // Vertical places are counted in rows, so the form follows the font size. On desktop a row
        // is 34 * 2.2 = 74.8, and the topic field, 2.6 rows below the top, is centred at about
        // 175.5.
        const float row = c.font * 2.2f;
        Text(p, "Header", {0, top - row * 0.7f}, {w, row}, m.Loc().GetLoc(TranslateKey::ReportIssueHeader),
             c.font * 1.2f);
        Text(p, "TopicLabel", {0, top - row * 1.7f}, {w, row * 0.8f}, m.Loc().GetLoc(TranslateKey::ReportIssueTopic),
             c.font * 0.8f);
        form->Topic = TextInput(p, "Topic", {0, top - row * 2.6f}, {w, row});
        Text(p, "TypeLabel", {0, top - row * 3.6f}, {w, row * 0.8f}, m.Loc().GetLoc(TranslateKey::ReportIssueType),
             c.font * 0.8f);
        // The options appear in the order of this list, so Connection has index 0 and Suggestion
        // index 5. Code that reads the picked index depends on that order.
        std::vector<std::string> types;
        for (TranslateKey k : {TranslateKey::ReportIssueTypeConnection, TranslateKey::ReportIssueTypeGameDropped,
                               TranslateKey::ReportIssueTypeOther, TranslateKey::ReportIssueTypePerformance,
                               TranslateKey::ReportIssueTypeBug, TranslateKey::ReportIssueTypeSuggestion})
            types.push_back(m.Loc().GetLoc(k));
        form->IssueTypePopup = Picker(p, "IssueType", {0, top - row * 4.5f}, {w, row}, types, c.font * 0.8f);
        Text(p, "DescriptionLabel", {0, top - row * 5.5f}, {w, row * 0.8f},
             m.Loc().GetLoc(TranslateKey::ReportIssueDescription), c.font * 0.8f);
        // The description takes the height left between the label above and the log switch below.
        // On desktop it runs from about -78.8 down to -175.5, so it is about 96.7 high and centred
        // near -127.2. Adding a row above or below means changing one of these two bounds.
        const float descTop = top - row * 6.0f;
        const float descBottom = -top + row * 2.6f;
        form->Description =
            TextInput(p, "Description", {0, (descTop + descBottom) / 2}, {w, descTop - descBottom}, true);
        platform::RectTransform& toggleRt =
            Place(p, "SendLogs", {-w / 2 + row / 2, -top + row * 1.8f}, {row * 0.7f, row * 0.7f});
        auto* box = toggleRt.Object().AddComponent<platform::Image>();
        box->color = platform::Color::White();
        form->SendLogsToggle = toggleRt.Object().AddComponent<platform::Toggle>();
        form->SendLogsToggle->targetGraphic = platform::Handle<platform::Graphic>(box);
        // Sending logs starts switched on. The value is set without a notification, so building
        // the form does not look like a change made by the user.
        form->SendLogsToggle->SetIsOnWithoutNotify(true);
        Text(p, "SendLogsLabel", {row * 0.6f, -top + row * 1.8f}, {w - row, row * 0.8f},
             m.Loc().GetLoc(TranslateKey::ReportIssueSendLogs), c.font * 0.8f);
        TextButton(p, "CancelButton", {-170, -top + row * 0.7f}, {280, row * 0.9f},
                   m.Loc().GetLoc("UIKey.DialogCancel"), [form] { form->Hide(); });
        form->ButtonSubmitForm =
            TextButton(p, "SubmitButton", {170, -top + row * 0.7f}, {280, row * 0.9f},
                       m.Loc().GetLoc(TranslateKey::Report), [form] { form->TrySendIssueUserInvoked(); });
    };
}

// The report-player box: desktop picks the reason from a table beside the character,
// phones from a dropdown.
BoxTemplate ReportPlayerTemplate(Column c, bool phone) {
    return [c, phone](SceneObject& root, BoxManager& m) {
        const Vector2 size = c.longPanel;
        platform::Image* panel = Frame(root, size);
        SceneObject& p = panel->Object();
        auto* box = root.AddComponent<ReportUserBox>(m);
        box->Background = panel;
        const float top = size.y / 2;
        const float w = size.x - 80;
        const float row = c.font * 2.2f;
        box->Title = Text(p, "Title", {0, top - row * 0.7f}, {w, row}, "", c.font * 1.1f);
        float descTop = top - row * 1.6f;
        if (phone) {
            // The choices are listed in this order, abusive language first, so it decides which
            // index stands for which reason.
            box->ReasonPopup = Picker(p, "Reason", {0, top - row * 2.0f}, {w, row},
                                      {m.Loc().GetLoc(TranslateKey::AbusiveLanguage),
                                       m.Loc().GetLoc(TranslateKey::Cheating), m.Loc().GetLoc(TranslateKey::Griefing)},
                                      c.font * 0.8f);
            descTop = top - row * 2.8f;
            // ReasonPopup has the interface type, which does not give access to the scene object,
            // so the cast goes across to the component side. It works because Picker returns a
            // picker that was added as a component; another kind of ValuePicker would give null
            // here.
            box->disabledUIWhileSending.push_back(&dynamic_cast<platform::Component*>(box->ReasonPopup)->Object());
        } else {
            box->CharacterSprite =
                Panel(p, "Character", {-w / 2 + 100, top - row * 3.0f}, {180, 180}, platform::Color::White());
            // The table is placed from the right edge and the picture from the left. On desktop
            // the table covers x 70 to 450 and the picture -450 to -270, both centred three rows
            // below the top, which is why the description starts as low as five rows.
            platform::RectTransform& table = Place(p, "ReasonTable", {w / 2 - 200, top - row * 3.0f}, {380, 220});
            auto* rows = table.Object().AddComponent<ButtonRowTable>();
            rows->rowHeight = row;
            box->ReasonTable = rows;
            box->disabledUIWhileSending.push_back(&table.Object());
            descTop = top - row * 5.0f;
        }
        // The lower bound leaves room for the button row. On desktop the description runs from -64
        // to about -190.3, and on the phone, where the dropdown takes less height, from about 96.6
        // to -218.1.
        const float descBottom = -top + row * 1.6f;
        box->Description =
            TextInput(p, "Description", {0, (descTop + descBottom) / 2}, {w, descTop - descBottom}, true);
        TextButton(p, "CancelButton", {-170, -top + row * 0.7f}, {280, row * 0.9f},
                   m.Loc().GetLoc("UIKey.DialogCancel"), [box] { box->CancelClick(); });
        box->OkButton = TextButton(p, "OkButton", {170, -top + row * 0.7f}, {280, row * 0.9f},
                                   m.Loc().GetLoc(TranslateKey::Report), [box] { box->Ok(); });
        // The reason control was added to this list above, so both it and the send button are
        // covered. The cancel button and the description are not in the list.
        box->disabledUIWhileSending.push_back(&box->OkButton->Object());
    };
}

BoxTemplate MailTemplate(Column c) {
    return [c](SceneObject& root, BoxManager& m) {
        platform::Image* panel = Frame(root, c.panel);
        SceneObject& p = panel->Object();
        auto* box = root.AddComponent<MailConfirmationBox>(m);
        Text(p, "Message", {0, c.panel.y / 2 - 70}, {c.panel.x - 60, 90}, m.Loc().GetLoc("UIKey.DialogMailPrompt"),
             c.font);
        box->StatusText = Text(p, "Status", {0, 10}, {c.panel.x - 60, 80}, "", c.font * 0.8f);
        // The loader and the status text share the centre (0, 10), so they overlap if both are
        // shown at once.
        box->Loader = &Panel(p, "Loader", {0, 10}, {60, 60}, ButtonColour())->Object();
        // Three buttons of 200 at a spacing of 220 leave gaps of 20 and reach from -320 to 320.
        box->ResendButton = TextButton(p, "ResendButton", {-220, -c.panel.y / 2 + 60}, {200, 76},
                                       m.Loc().GetLoc("UIKey.DialogResend"), [box] { box->RequestMail(); });
        TextButton(p, "LogoutButton", {0, -c.panel.y / 2 + 60}, {200, 76}, m.Loc().GetLoc("UIKey.DialogLogout"),
                   [box] { box->Logout(); });
        TextButton(p, "CloseButton", {220, -c.panel.y / 2 + 60}, {200, 76}, m.Loc().GetLoc("UIKey.DialogOk"),
                   [box] { box->CloseBox(); });
    };
}

BoxTemplate RatingTemplate() {
    return [](SceneObject& root, BoxManager& m) {
        // There is no column parameter, so this box has the desktop size wherever it is used.
        const Column c = kDesktop;
        platform::Image* panel = Frame(root, c.panel);
        SceneObject& p = panel->Object();
        auto* box = root.AddComponent<InGameRatingInfoBox>(m);
        box->Animated = &platform::RectTransform::Of(p);
        // This helper may capture by reference because it is called during the build alone. The
        // click handlers run after the build has returned, so they copy the box pointer instead.
        auto page = [&](const char* name, const char* key) {
            platform::RectTransform& rt = Place(p, name, {0, 0}, c.panel);
            Text(rt.Object(), "Text", {0, 50}, {c.panel.x - 60, 120}, m.Loc().GetLoc(key), c.font);
            return &rt.Object();
        };
        // The three pages lie on the same spot with the full panel size, and each carries its own
        // buttons. Hiding a page's object therefore hides its buttons too. The builder leaves all
        // three active.
        box->StartBox = page("StartPage", "UIKey.DialogRatePrompt");
        TextButton(*box->StartBox, "Yes", {-150, -c.panel.y / 2 + 60}, {240, 76}, m.Loc().GetLoc("UIKey.DialogOk"),
                   [box] { box->ShowConfirmRatingPage(); });
        TextButton(*box->StartBox, "No", {150, -c.panel.y / 2 + 60}, {240, 76}, m.Loc().GetLoc("UIKey.DialogCancel"),
                   [box] { box->Close(); });
        box->ConfirmRatingBox = page("ConfirmPage", "UIKey.DialogRateConfirm");
        TextButton(*box->ConfirmRatingBox, "Rate", {0, -c.panel.y / 2 + 60}, {240, 76},
                   m.Loc().GetLoc("UIKey.DialogOk"), [box] { box->LaunchReview(); });
        box->ThanksBox = page("ThanksPage", "UIKey.DialogRateThanks");
        TextButton(*box->ThanksBox, "Close", {0, -c.panel.y / 2 + 60}, {240, 76}, m.Loc().GetLoc("UIKey.DialogOk"),
                   [box] { box->Close(); });
    };
}

BoxTemplate PollTemplate(Column c) {
    return [c](SceneObject& root, BoxManager& m) {
        platform::Image* panel = Frame(root, c.longPanel);
        SceneObject& p = panel->Object();
        auto* box = root.AddComponent<PollNotificationInfoBox>(m);
        const float top = c.longPanel.y / 2;
        for (int i = 0; i < 3; ++i) {
            // Options are stacked 90 apart and are 76 high, which leaves gaps of 14; on desktop
            // their centres are 190, 100 and 10. The index is captured by value, so each button
            // keeps its own: the one captioned 1 selects 0.
            platform::Button* option =
                TextButton(p, "Option" + std::to_string(i), {0, top - 120 - 90 * float(i)}, {c.longPanel.x - 200, 76},
                           std::to_string(i + 1), [box, i] { box->Select(i); });
            // The image and the scale animation are appended in the same pass, so one index finds
            // both parts of an option. Keep the two lists the same length and in the same order.
            box->OptionBGImages.push_back(option->Object().GetComponent<platform::Image>());
            box->ButtonScaleAnimations.push_back(option->Object().AddComponent<InstantScale>());
        }
        box->SendVoteButton = TextButton(p, "SendVote", {0, -top + 60}, {240, 76}, m.Loc().GetLoc(TranslateKey::Vote),
                                         [box] { box->SendVote(); });
        box->VoteNowButton = &box->SendVoteButton->Object();
        // The thanks text takes the same place as the vote button, so it starts hidden.
        // VoteNowButton above refers to the vote button's own object, which lets the two be
        // swapped by switching objects on and off.
        box->ThanksForVotingText = &Text(p, "Thanks", {0, -top + 60}, {c.longPanel.x - 60, 76},
                                         m.Loc().GetLoc("UIKey.DialogRateThanks"), c.font)
                                        ->Object();
        box->ThanksForVotingText->SetActive(false);
    };
}

// The reward box slides in from above the top edge; no cover, the game stays usable.
BoxTemplate RewardTemplate() {
    return [](SceneObject& root, BoxManager& m) {
        Fill(root);
        auto* box = root.AddComponent<RewardInfoBox>(m);
        // The holder starts at the same place as the mover's origin, 700 above the centre, and the
        // target is 300 lower. Change the three together, or the box will not start where its
        // slide does. The anchors are set to the centre so that these numbers are measured from
        // there.
        platform::RectTransform& holder = Place(root, "ParentHolder", {0, 700}, {720, 220});
        holder.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        box->ParentHolder = &holder.Object();
        auto* mover = holder.Object().AddComponent<SlideMover>();
        mover->origin = {0, 700};
        mover->target = {0, 400};
        box->InfoBoxAnimator = mover;
        box->CG = holder.Object().AddComponent<platform::CanvasGroup>();
        platform::Image* panel = Panel(holder.Object(), "Panel", {0, 0}, {720, 220}, PanelColour());
        SceneObject& p = panel->Object();
        box->RewardTitleIcon = Panel(p, "TitleIcon", {-300, 70}, {60, 60}, platform::Color::White());
        box->RewardTitleText = Text(p, "Title", {-40, 70}, {440, 60}, "", 36);
        box->DescriptionTitleText = Text(p, "DescriptionTitle", {60, 15}, {560, 44}, "", 28);
        box->RewardDescriptionText = Text(p, "Description", {60, -35}, {560, 60}, "", 28);
        box->RewardItemIcon = Panel(p, "ItemIcon", {-280, -40}, {110, 110}, platform::Color::White());
        box->RewardItemName = Text(p, "ItemName", {60, -85}, {560, 40}, "", 26);
        box->RewardClip = "reward";
        // The holder is switched off, not the root, so the reward component on the root stays
        // active while its card is hidden. BuildIcons runs last, when the icon and text fields
        // have been filled.
        holder.Object().SetActive(false);
        box->BuildIcons();
    };
}

BoxTemplate EventCardTemplate() {
    return [](SceneObject& root, BoxManager& m) {
        const Vector2 size{1000, 760};
        platform::Image* panel = Frame(root, size);
        SceneObject& p = panel->Object();
        auto* box = root.AddComponent<EventCardInfoBox>(m);
        box->QuestAreaHeader = Text(p, "Header", {0, size.y / 2 - 50}, {size.x - 60, 60}, "", 38);
        box->expirationText = Text(p, "Expiration", {0, size.y / 2 - 110}, {size.x - 60, 44}, "", 28);
        for (int i = 0; i < 4; ++i) {
            // The rows go downwards 120 apart and are 110 high, so their centres are 160, 40, -80
            // and -200. The last one ends at -255, above the close button's top edge at -282.
            platform::RectTransform& rt =
                Place(p, "Quest" + std::to_string(i), {0, 160 - 120 * float(i)}, {size.x - 80, 110});
            auto* row = rt.Object().AddComponent<EventCardQuestBlock>();
            row->scaleTransform = &rt;
            row->QuestBlockCanvasGroup = rt.Object().AddComponent<platform::CanvasGroup>();
            // The backing comes first among the row's children so that the icon and texts lie over
            // it.
            Panel(rt.Object(), "Back", {0, 0}, {size.x - 80, 110}, {0.93f, 0.90f, 0.82f, 1});
            row->rewardIcon = Panel(rt.Object(), "RewardIcon", {-400, 0}, {80, 80}, platform::Color::White());
            row->QuestTitleText = Text(rt.Object(), "Title", {-20, 25}, {600, 44}, "", 30);
            row->QuestDescpText = Text(rt.Object(), "Description", {-20, -22}, {600, 40}, "", 24);
            row->RewardText = Text(rt.Object(), "Reward", {-20, -45}, {600, 24}, "", 20);
            row->QuestProgressText = Text(rt.Object(), "Progress", {370, 0}, {140, 60}, "", 30);
            // The progress text and the tick are both centred on (370, 0), so the row is given an
            // object for each to show one in place of the other.
            row->QuestProgressObject = &row->QuestProgressText->Object();
            row->QuestCompletedMark =
                &Panel(rt.Object(), "Tick", {370, 0}, {60, 60}, {0.20f, 0.62f, 0.40f, 1})->Object();
            // This has to follow the assignment of scaleTransform, as the row needs its transform
            // to have a scale to remember.
            row->RememberScale();
            box->questBlocks.push_back(row);
        }
        TextButton(p, "CloseButton", {0, -size.y / 2 + 60}, {240, 76}, m.Loc().GetLoc("UIKey.DialogOk"),
                   [box] { box->CancelClick(); });
    };
}

// The gift card: the dialogue takes the pointer over the card itself.
BoxTemplate GiftTemplate(Column c) {
    return [c](SceneObject& root, BoxManager& m) {
        platform::Image* panel = Frame(root, c.longPanel);
        SceneObject& p = panel->Object();
        platform::RectTransform& card = Place(p, "Card", {0, 40}, {360, 440});
        auto* cardImage = card.Object().AddComponent<platform::Image>();
        cardImage->color = {0.93f, 0.42f, 0.36f, 1};
        // The dialogue and the animator are added to the card, not to the root, unlike the box
        // components of the other templates.
        auto* box = card.Object().AddComponent<ReceiveGiftDialogue>(m);
        auto* animator = card.Object().AddComponent<platform::StateAnimator>();
        // Peek lifts the card a little; the flip turns it to show the gift.
        animator->AddState("ClosedNormal", 1);
        // The first argument raises the card from its resting height: 0 gives y 40, 0.5 gives 50
        // and 1 gives 60. The resting height repeats the one used when the card was placed, so
        // change both together.
        animator->AddState("ClosedPeek", 1, [&card](float w, float) { card.SetAnchoredPosition({0, 40 + 20 * w}); });
        // The card's image fades as the first argument grows: 0.25 leaves an alpha of 0.75, and 1
        // makes it fully transparent, which uncovers the character behind it.
        animator->AddState("GiftFlip", 1, [cardImage](float w, float) {
            cardImage->color.a = 1 - w;
            cardImage->SetVerticesDirty();
        });
        box->Animator = animator;
        platform::Image* character = Panel(p, "Character", {0, 40}, {300, 300}, platform::Color::White());
        // The picture lies in the same place as the card, so it is kept out of pointer hits. The
        // card is then moved to the end of the siblings, because the character was made after it
        // and would otherwise cover it.
        character->raycastTarget = false;
        card.Object().SetAsLastSibling();
        // The factory is optional. Without one, the plain picture made above serves as the
        // display, so CharacterPlacer is filled in by either branch.
        if (m.Services().makeCharacterDisplay)
            box->CharacterPlacer = m.Services().makeCharacterDisplay(character->Object());
        else
            box->CharacterPlacer = std::make_unique<PictureCharacterDisplay>(character);
        box->Text = Text(p, "Message", {0, c.longPanel.y / 2 - 50}, {c.longPanel.x - 60, 60}, "", c.font);
        box->GiftName = Text(p, "GiftName", {0, -c.longPanel.y / 2 + 130}, {c.longPanel.x - 60, 50}, "", c.font);
        TextButton(p, "OkButton", {0, -c.longPanel.y / 2 + 60}, {240, 76}, m.Loc().GetLoc("UIKey.DialogOk"),
                   [box] { box->Ok(); });
    };
}

void Three(BoxTemplateRegistry& r, BoxKind kind, BoxTemplate (*make)(Column)) {
    // The order is desktop, phone, portrait, as in the assignments below. The pointer type accepts
    // builders that take a column and nothing else, so templates with extra flags are listed by
    // hand.
    r[kind] = {make(kDesktop), make(kPhone), make(kPortrait)};
}

}  // namespace

BoxTemplateRegistry DefaultBoxTemplates() {
    BoxTemplateRegistry r;
    // This function only stores closures; no widget is made until one of them is run. An empty
    // pair of braces leaves that layout's slot without a builder.
    r[BoxKind::Info] = {InfoTemplate(kDesktop, false), InfoTemplate(kPhone, false), InfoTemplate(kPortrait, false)};
    r[BoxKind::LongInfo] = {InfoTemplate(kDesktop, true), InfoTemplate(kPhone, true), InfoTemplate(kPortrait, true)};
    r[BoxKind::Prompt] = {PromptTemplate(kDesktop, false), PromptTemplate(kPhone, false),
                          PromptTemplate(kPortrait, false)};
    r[BoxKind::LongPrompt] = {PromptTemplate(kDesktop, true), PromptTemplate(kPhone, true),
                              PromptTemplate(kPortrait, true)};
    Three(r, BoxKind::Wait, WaitTemplate);
    Three(r, BoxKind::Kick, KickTemplate);
    r[BoxKind::GetText] = {GetTextTemplate(kDesktop), GetTextTemplate(kPhone), {}};
    // The return button is switched per layout: this kind has it on the phone but not on desktop,
    // the next kind has it on both, and the robot kind has a phone layout alone, without it.
    r[BoxKind::LeaveGame] = {LeaveTemplate(kDesktop, false, true), LeaveTemplate(kPhone, true, true), {}};
    r[BoxKind::LeaveReturnLobby] = {LeaveTemplate(kDesktop, true, true), LeaveTemplate(kPhone, true, true), {}};
    r[BoxKind::LeaveRobot] = {{}, LeaveTemplate(kPhone, false, true), {}};
    r[BoxKind::GameSettings] = {SettingsTemplate(kDesktop), SettingsTemplate(kPhone), {}};
    r[BoxKind::EventNotification] = {EventNotificationTemplate(kDesktop), EventNotificationTemplate(kPhone), {}};
    r[BoxKind::ReportIssue] = {ReportIssueTemplate(kDesktop), ReportIssueTemplate(kPhone),
                               ReportIssueTemplate(kPortrait)};
    // Portrait uses the phone form with the dropdown, since the table and picture are placed side
    // by side.
    r[BoxKind::ReportPlayer] = {ReportPlayerTemplate(kDesktop, false), ReportPlayerTemplate(kPhone, true),
                                ReportPlayerTemplate(kPortrait, true)};
    r[BoxKind::ReceiveGift] = {GiftTemplate(kDesktop), GiftTemplate(kPhone), {}};
    r[BoxKind::RewardInfo] = {RewardTemplate(), {}, {}};
    r[BoxKind::EventCard] = {EventCardTemplate(), {}, {}};
    r[BoxKind::MailConfirmation] = {MailTemplate(kDesktop), MailTemplate(kPhone), {}};
    r[BoxKind::InGameRating] = {RatingTemplate(), {}, {}};
    r[BoxKind::Poll] = {PollTemplate(kDesktop), PollTemplate(kPhone), {}};
    return r;
}

}  // namespace scrivora
