// Lays out the account panel's five pages in code on the 1920 x 1080 reference canvas.
#include "account/screens/SignUpOrLoginLayout.h"

#include "account/screens/AcceptToS.h"
#include "account/screens/AccountFormRules.h"
#include "account/screens/AgeVerification.h"
#include "account/screens/CreateAccountViaMail.h"
#include "account/screens/SignUpOrLogin.h"
#include "app/dialogs/BoxManager.h"
#include "app/dialogs/BoxWidgets.h"
#include "app/dialogs/HangingPaper.h"
#include "app/text/Localisation.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Toggle.h"
#include "ui/anim/AnimateCompression.h"

namespace scrivora {
namespace {

using namespace boxwidgets;
using platform::SceneObject;
using platform::Vector2;

// Builds the account panel as a tree of scene objects and hands the parts to the components that
// run it. BuildSignUpOrLogin makes the frame, a Pages holder that the flip animates, and the panel
// component; the page builders then fill that component's public fields. Buttons made with an
// empty callback do nothing yet, and the panel's own are bound by its SetUp near the end. The
// order of calls therefore matters: a SetUp follows the parts it binds, and the terms page follows
// the age page it links to. Positions are offsets from the parent's centre, with y growing
// upwards.
constexpr Vector2 kPanel{1100, 820};
constexpr float kFont = 36;
constexpr float kSmall = 28;
// Error lines take their width from here too, so a message lines up with its field.
constexpr Vector2 kField{700, 80};
constexpr Vector2 kButton{520, 80};

platform::Color ErrorColour() { return {0.75f, 0.12f, 0.10f, 1}; }

// A page fills the flipping area and starts hidden.
SceneObject& Page(SceneObject& pages, const std::string& name) {
    SceneObject* page = SceneObject::Create(pages.GetRuntime(), name, &pages);
    Fill(*page);
    // Hidden before anything is added, so the five pages don't show on top of each other while the
    // rest is built.
    page->SetActive(false);
    return *page;
}

// An error line under a field: the wrapper is what shows and hides.
platform::Label* ErrorLine(SceneObject& page, const std::string& name, Vector2 centre, SceneObject** wrapper) {
    // Sized to sit right under a field centred 60 higher: the mail field at y 130 is 80 high and
    // ends at 90, and its error line centred at 70 covers 92 down to 48.
    platform::RectTransform& rt = Place(page, name + "Wrapper", centre, {kField.x, 44});
    platform::Label* label = Text(rt.Object(), name, {0, 0}, {kField.x, 44}, "", kSmall);
    label->color = ErrorColour();
    // Only the wrapper is switched off. The label inside stays active, so its text can be set
    // first and appears once the wrapper is shown. Callers need both pointers for that, and
    // `wrapper` must not be null.
    rt.Object().SetActive(false);
    *wrapper = &rt.Object();
    return label;
}

// The caption is a sibling of the box under `page`, not its child, so switching off the toggle's
// object alone leaves the text standing. A row that has to vanish as a whole needs a parent of its
// own, as DataCollection has.
platform::Toggle* CheckBox(SceneObject& page, const std::string& name, Vector2 centre, const std::string& caption) {
    platform::RectTransform& rt = Place(page, name, centre, {56, 56});
    auto* box = rt.Object().AddComponent<platform::Image>();
    box->color = platform::Color::White();
    auto* toggle = rt.Object().AddComponent<platform::Toggle>();
    toggle->targetGraphic = platform::Handle<platform::Graphic>(box);
    platform::RectTransform& mark = Place(rt.Object(), "Checkmark", {0, 0}, {36, 36});
    auto* tick = mark.Object().AddComponent<platform::Image>();
    tick->color = InkColour();
    toggle->graphic = platform::Handle<platform::Graphic>(tick);
    // Starts unticked, and raises no change event while the page is being built.
    toggle->SetIsOnWithoutNotify(false);
    // The offset leaves a small gap after the box: with centre.x at -400 the box ends at -372, and
    // the 680 wide caption, centred at -20, starts at -360.
    Text(page, name + "Label", {centre.x + 380, centre.y}, {680, 56}, caption, kSmall)->EditSettings().horizontal =
        platform::HorizontalAlignment::Left;
    return toggle;
}

void BuildOverview(SignUpOrLogin& panel, SceneObject& pages, BoxManager&) {
    SceneObject& page = Page(pages, "PageOverview");
    panel.PageOverview = &page;
    Text(page, "Title", {0, 300}, {kPanel.x - 80, 80}, "Welcome to Scrivora", kFont * 1.3f);
    Text(page, "SignUpHeader", {0, 190}, {kPanel.x - 80, 60}, "New here?", kFont);
    panel.ButtonSignupViaMail = TextButton(page, "ButtonSignupViaMail", {0, 110}, kButton, "Sign up by e-mail", {});
    // Google and Apple share a place: the desktop offers no Apple sign-in.
    panel.ButtonSignupViaGoogle =
        TextButton(page, "ButtonSignupViaGoogle", {0, 20}, kButton, "Sign up with Google", {});
    panel.ButtonSignupViaApple = TextButton(page, "ButtonSignupViaApple", {0, 20}, kButton, "Sign up with Apple", {});
    Text(page, "LoginHeader", {0, -60}, {kPanel.x - 80, 60}, "Already playing?", kFont);
    // Two 520 wide buttons at -280 and 280 span -540 to -20 and 20 to 540, which leaves a gap of
    // 40 and stays inside the panel's half width of 550.
    panel.LoginButtonMail = TextButton(page, "LoginButtonMail", {-280, -150}, kButton, "Log in by e-mail", {});
    panel.LoginButtonSteam = TextButton(page, "LoginButtonSteam", {280, -150}, kButton, "Log in with Steam", {});
    // This pair shares a place like the sign-up pair above, so only one of the two can be active
    // at a time without overlap.
    panel.LoginButtonApple = TextButton(page, "LoginButtonApple", {0, -250}, kButton, "Log in with Apple", {});
    panel.LoginButtonGoogle = TextButton(page, "LoginButtonGoogle", {0, -250}, kButton, "Log in with Google", {});
    panel.LoginButtonApple->Object().SetActive(false);  // no Apple sign-in on the desktop
}

void BuildCreateViaMail(SignUpOrLogin& panel, SceneObject& pages) {
    SceneObject& page = Page(pages, "PageCreateViaMail");
    panel.PageCreateViaMail = &page;
    // The sign-up form holds its own fields, unlike the mail login page, whose fields live on the
    // panel. HostSignUp is its link back to the panel and is set before SetUp runs.
    auto* form = page.AddComponent<CreateAccountViaMail>();
    form->HostSignUp = &panel;
    Text(page, "Title", {0, 300}, {kPanel.x - 80, 80}, "Sign up by e-mail", kFont * 1.2f);
    Text(page, "MailCaption", {0, 200}, kField, "E-mail address", kSmall);
    form->InputFieldRegistrationMail = TextInput(page, "InputFieldRegistrationMail", {0, 130}, kField);
    form->ValidationErrorRegistrationMail =
        ErrorLine(page, "ValidationErrorRegistrationMail", {0, 70}, &form->ValidationErrorRegistrationMailWrapper);
    Text(page, "PasswordCaption", {0, 10}, kField, "Password", kSmall);
    form->InputFieldRegistrationPassword = TextInput(page, "InputFieldRegistrationPassword", {0, -60}, kField);
    form->ValidationErrorRegistrationPassword = ErrorLine(page, "ValidationErrorRegistrationPassword", {0, -120},
                                                          &form->ValidationErrorRegistrationPasswordWrapper);
    // The callback keeps a plain pointer to the panel, which works because the button sits below
    // the same root object that carries the panel.
    TextButton(page, "BackButton", {-280, -280}, {400, 80}, "Back", [p = &panel] {
        p->BackSound();
        p->GoToOverviewAnimated();
    });
    form->ButtonSendSignupRequest = TextButton(page, "ButtonSendSignupRequest", {280, -280}, {400, 80}, "Sign up", {});
    // Stays last: the fields, error lines and send button must be assigned before the form sets
    // itself up.
    form->SetUp();
}

// AcceptToSPage is still unset when age->SetUp runs, since BuildTermsPage fills it in later; code
// reached from that SetUp can't count on it.
void BuildAgePage(SignUpOrLogin& panel, SceneObject& pages) {
    SceneObject& page = Page(pages, "AgeVerification");
    auto* age = page.AddComponent<AgeVerification>();
    age->SignUpHost = &panel;
    panel.AgeVerificationPage = age;
    Text(page, "Title", {0, 300}, {kPanel.x - 80, 80}, "When were you born?", kFont * 1.2f);
    Text(page, "YearCaption", {-200, 180}, {300, 50}, "Year", kSmall);
    age->Year = TextInput(page, "Year", {-200, 110}, {300, 80});
    // Limits the length only: 1998 fits, but so does 0000, so this is no check of the year itself.
    age->Year->characterLimit = 4;
    Text(page, "MonthCaption", {200, 180}, {360, 50}, "Month", kSmall);
    platform::RectTransform& monthRt = Place(page, "Month", {200, 110}, {360, 80});
    auto* monthImage = monthRt.Object().AddComponent<platform::Image>();
    monthImage->color = platform::Color::White();
    age->Month = monthRt.Object().AddComponent<platform::Dropdown>();
    age->Month->targetGraphic = platform::Handle<platform::Graphic>(monthImage);
    age->Month->captionText =
        platform::Handle<platform::Label>(Text(monthRt.Object(), "Caption", {0, 0}, {340, 80}, "", kSmall));
    // Indexes start at zero: January is 0, December 11 and the "-" entry 12. The starting index
    // below comes from AccountFormRules, so a change to this list has to be matched there.
    age->Month->AddOptions(std::vector<std::string>{"January", "February", "March", "April", "May", "June", "July",
                                                    "August", "September", "October", "November", "December", "-"});
    age->Month->SetValueWithoutNotify(AccountFormRules::kMonthCount);
    // The caption was created empty, so it is refreshed to show the entry just selected.
    age->Month->RefreshShownValue();
    TextButton(page, "BackButton", {-280, -280}, {400, 80}, "Back", [age] { age->Back(); });
    age->SubmitButton = TextButton(page, "SubmitButton", {280, -280}, {400, 80}, "Continue", {});
    age->SetUp();
}

// Has no component of its own; the panel validates and sends this form, so the controls go
// straight into the panel's fields.
void BuildLoginViaMail(SignUpOrLogin& panel, SceneObject& pages) {
    SceneObject& page = Page(pages, "PageLoginViaMail");
    panel.PageLoginViaMail = &page;
    Text(page, "Title", {0, 300}, {kPanel.x - 80, 80}, "Log in by e-mail", kFont * 1.2f);
    Text(page, "MailCaption", {0, 200}, kField, "E-mail address", kSmall);
    panel.InputFieldLoginMail = TextInput(page, "InputFieldLoginMail", {0, 130}, kField);
    panel.ValidationErrorLoginMail =
        ErrorLine(page, "ValidationErrorLoginMail", {0, 70}, &panel.ValidationErrorLoginMailWrapper);
    Text(page, "PasswordCaption", {0, 10}, kField, "Password", kSmall);
    panel.InputFieldLoginPassword = TextInput(page, "InputFieldLoginPassword", {0, -60}, kField);
    panel.ButtonStartPasswordRecovery =
        TextButton(page, "ButtonStartPasswordRecovery", {0, -150}, {500, 60}, "Forgot your password?", {});
    TextButton(page, "BackButton", {-280, -280}, {400, 80}, "Back", [p = &panel] {
        p->BackSound();
        p->GoToOverviewAnimated();
    });
    panel.ButtonSendLoginRequest = TextButton(page, "ButtonSendLoginRequest", {280, -280}, {400, 80}, "Log in", {});
}

void BuildTermsPage(SignUpOrLogin& panel, SceneObject& pages, BoxManager& boxes) {
    SceneObject& page = Page(pages, "AcceptToSSegment");
    auto* terms = page.AddComponent<AcceptToS>();
    terms->SignUpHost = &panel;
    panel.AcceptToSSegment = terms;
    // Completes the link from the age page to this one. AgeVerificationPage is dereferenced
    // unchecked, so BuildAgePage must have run before.
    panel.AgeVerificationPage->AcceptToSPage = terms;
    Text(page, "Title", {0, 300}, {kPanel.x - 80, 80}, "Before you play", kFont * 1.2f);
    // The translated part is fetched once, while building, and becomes plain text in the caption.
    terms->AcceptToSToggle =
        CheckBox(page, "AcceptToSToggle", {-400, 160}, "I accept the " + boxes.Loc().GetLoc(TranslateKey::ViewToS));
    terms->AcceptPPToggle =
        CheckBox(page, "AcceptPPToggle", {-400, 60}, "I accept the " + boxes.Loc().GetLoc(TranslateKey::ViewPP));
    // A parent for box and caption together, so the whole row can be shown or hidden. Being
    // centred at x 0, it keeps the box in line with the two above, and its y of -40 continues
    // their spacing of 100 (160, 60, -40).
    platform::RectTransform& data = Place(page, "DataCollection", {0, -40}, {kPanel.x - 80, 70});
    terms->DataCollection = &data.Object();
    terms->AcceptDataToggle =
        CheckBox(data.Object(), "AcceptDataToggle", {-400, 0}, boxes.Loc().GetLoc(TranslateKey::AllowDataCollection));
    TextButton(page, "BackButton", {-280, -280}, {400, 80}, "Back", [terms] { terms->Back(); });
    terms->ButtonAccept = TextButton(page, "ButtonAccept", {280, -280}, {400, 80}, "Accept", {});
    terms->SetUp();
}

// The paper hangs from the frame rather than from Pages, so the page flip doesn't squeeze it.
void BuildPaper(SignUpOrLogin& panel, SceneObject& frame) {
    platform::Image* sheet = Panel(frame, "HangingPaper", {0, 0}, {kPanel.x - 200, 360}, {1, 0.98f, 0.90f, 1});
    auto* paper = sheet->Object().AddComponent<HangingPaper>();
    paper->HangingPaperText = Text(sheet->Object(), "HangingPaperText", {0, 60}, {kPanel.x - 260, 180}, "", kFont);
    paper->HangingPaperCloseButton =
        TextButton(sheet->Object(), "HangingPaperCloseButton", {0, -110}, {240, 76}, "OK", {});
    // Takes the same place as the close button, so the two are meant to be seen in turn.
    paper->HangingPaperLoader =
        &Panel(sheet->Object(), "HangingPaperLoader", {0, -110}, {60, 60}, InkColour())->Object();
    panel.Paper = paper;
}

}  // namespace

// `services.boxes` must be set, as it is dereferenced at once. The returned panel is a component
// of `root` and is not for the caller to delete.
SignUpOrLogin* BuildSignUpOrLogin(platform::SceneObject& root, AccountScreenServices services) {
    BoxManager& boxes = *services.boxes;
    Fill(root);
    Cover(root);
    platform::Image* frame = Panel(root, "Panel", {0, 0}, kPanel, PanelColour());
    platform::RectTransform& pages = Place(frame->Object(), "Pages", {0, 0}, kPanel);
    // `services` is moved from here on; the builders below use `boxes`, which was taken
    // beforehand.
    auto* panel = root.AddComponent<SignUpOrLogin>(std::move(services));
    auto* flip = root.AddComponent<AnimateCompression>();
    flip->Target = platform::Handle<platform::RectTransform>(&pages);
    flip->StartsCompressed = false;
    // Only the width shrinks to nothing, so a page folds into a vertical line at full height.
    flip->CompressedScale = {0, 1, 1};
    flip->IntermediateTime = 0;
    panel->Animation = flip;
    BuildOverview(*panel, pages.Object(), boxes);
    BuildCreateViaMail(*panel, pages.Object());
    BuildAgePage(*panel, pages.Object());
    BuildLoginViaMail(*panel, pages.Object());
    BuildTermsPage(*panel, pages.Object(), boxes);
    BuildPaper(*panel, frame->Object());
    panel->SetUp();
    // Shown without the flip, as there is no earlier page to fold away.
    panel->GoToPage(SignUpOrLogin::SignUpActivePage::Overview, false);
    return panel;
}

}  // namespace scrivora
