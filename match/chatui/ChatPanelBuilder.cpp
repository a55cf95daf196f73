// Builds the match chat panels in code for desktop and phone, with the column of lines growing
// upwards.
#include "match/chatui/ChatPanelBuilder.h"

#include "app/dialogs/BoxWidgets.h"
#include "core/GlobalVars.h"
#include "match/MatchContext.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"
#include "ui/input/InputFieldHelpers.h"
#include "ui/scaling/ScreenCanvas.h"

namespace scrivora {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;
namespace bw = boxwidgets;

using HeadSprites = std::function<std::shared_ptr<const platform::Sprite>(const std::string&)>;
// Assembles the chat panels from scene objects and stores handles to the parts in the chat
// component, which works with them afterwards. Each builder creates the root object, adds the chat
// component to it and then calls the shared helpers for header, message area and input row. Lines
// are not created here: the message area stores two templates that build a line when called. The
// head sprite hook is copied out of the services before they are moved into the panel, since those
// templates need it. Positions are offsets from the parent's centre, so a change of panel size
// means recomputing them.
constexpr float kLineHeight = 30;
const Color kLineBackground{1, 1, 1, 0.85f};
const Color kSystemBackground{0.93f, 0.93f, 0.85f, 0.85f};

// Rich text is on because the lines carry their own bold and italic tags. Wrapping is off because
// a line object has a fixed height with room for one row.
platform::Label* LineText(SceneObject& parent, Vector2 centre, Vector2 size) {
    platform::Label* label = bw::Text(parent, "Text", centre, size, "", 18);
    label->EditSettings().horizontal = platform::HorizontalAlignment::Left;
    label->EditSettings().wrapping = false;
    label->SetRichText(true);
    return label;
}

SceneObject& LineObject(SceneObject& parent, const char* name, float width, Color background) {
    auto& rt = bw::Place(parent, name, {0, 0}, {width, kLineHeight});
    rt.Object().AddComponent<platform::Image>()->color = background;
    return rt.Object();
}

// At width 400 the disc is centred at -184 and spans -197 to -171, with the smaller head on top of
// it. The text is 356 wide, centred at 18, and spans -160 to 196, so it starts clear of the disc.
ChatLineWithHead* MakeHeadLine(SceneObject& parent, float width) {
    SceneObject& object = LineObject(parent, "PlayerLine", width, kLineBackground);
    auto* line = object.AddComponent<ChatLineWithHead>();
    line->CanvasGroup = object.AddComponent<platform::CanvasGroup>();
    // This is the background image that LineObject put on the object. ChatLineWithHead recolours
    // it for hidden texts and for system lines with their own background.
    line->WrapperBG = object.GetComponent<platform::Image>();
    line->AvatarBG = bw::Panel(object, "AvatarBG", {-width / 2 + 16, 0}, {26, 26}, Color{0, 0, 0, 0});
    line->AvatarHead = bw::Panel(object, "AvatarHead", {-width / 2 + 16, 0}, {20, 20}, Color::White());
    line->TextObject = LineText(object, {18, 0}, {width - 44, kLineHeight});
    return line;
}

// Has no head, so the text takes the full width less 12, or 388 of 400.
ChatLine* MakeSystemLine(SceneObject& parent, float width) {
    SceneObject& object = LineObject(parent, "SystemLine", width, kSystemBackground);
    auto* line = object.AddComponent<ChatLine>();
    line->CanvasGroup = object.AddComponent<platform::CanvasGroup>();
    line->TextObject = LineText(object, {0, 0}, {width - 12, kLineHeight});
    return line;
}

// The scrolled column of lines in `parent`: grows upwards from its bottom edge.
void AddMessageArea(IngameChat& chat, SceneObject& parent, Vector2 centre, Vector2 size,
                    const HeadSprites& headSprite) {
    auto& viewport = bw::Place(parent, "Viewport", centre, size);
    viewport.Object().AddComponent<platform::RectMask>();
    auto& area = platform::RectTransform::Of(*SceneObject::Create(parent.GetRuntime(), "Messages", &viewport.Object()));
    // Anchors along the bottom edge and a pivot at the foot hold the column's lower end in place,
    // so added height goes upwards and the mask clips it at the top.
    area.SetAnchors({0, 0}, {1, 0});
    area.SetPivot({0.5f, 0});
    area.SetAnchoredPosition({0, 0});
    area.SetSizeDelta({0, 0});
    auto* group = area.Object().AddComponent<platform::VerticalLayoutGroup>();
    auto& settings = group->Edit();
    settings.spacing = 4;
    // Lines keep their own height of 30. With the spacing of 4, eight lines take 268 of the
    // desktop's 290, and a ninth would need 302, so it is cut at the top.
    settings.childControlHeight = false;
    settings.childForceExpandHeight = false;
    chat.AreaToSpawnMessages = &area;
    chat.LayoutGroupToSpawnMessages = group;
    // On the desktop the centre is at -4 + 200 + 6 = 202, so the bar spans 199 to 205, just right
    // of the viewport's edge at 196.
    platform::Image* bar = bw::Panel(parent, "Scrollbar", {centre.x + size.x / 2 + 6, centre.y}, {6, size.y},
                                     Color{0.3f, 0.3f, 0.3f, 0.6f});
    chat.ScrollbarContainer = &bar->Object();
    const float width = size.x;
    // The template outlives this call, so it holds copies of the width and the sprite hook. A
    // captured reference to headSprite would dangle once the builder returns.
    chat.ChatMessageWithHeadTemplate = [width, sprites = headSprite](SceneObject& p) {
        ChatLineWithHead* line = MakeHeadLine(p, width);
        line->headSprite = sprites;
        return line;
    };
    chat.SystemMessageTemplate = [width](SceneObject& p) { return MakeSystemLine(p, width); };
}

// The phone's field submits on the on-screen keyboard's done key.
platform::InputField* PhoneInput(SceneObject& parent, Vector2 centre, Vector2 size) {
    platform::RectTransform& rt = bw::Place(parent, "Chat.Input", centre, size);
    auto* image = rt.Object().AddComponent<platform::Image>();
    auto* field = rt.Object().AddComponent<Autosubmit_RichText_InputField_M>();
    field->targetGraphic = platform::Handle<platform::Graphic>(image);
    platform::Label* label = bw::Text(rt.Object(), "Text", {0, 0}, {size.x - 20, size.y - 10}, "", 20);
    // LineText and PhoneInput differ on purpose in the next setting: typed text is shown as it is,
    // so tags in it are not rendered while the player edits.
    label->EditSettings().horizontal = platform::HorizontalAlignment::Left;
    label->SetRichText(false);
    field->textComponent = platform::Handle<platform::Label>(label);
    return field;
}

// At width 412 the field is 322 wide and spans -206 to 116, and the button spans 126 to 206, which
// leaves a gap of 10. The 90 taken off the field is the button's 80 plus that gap.
void AddInputRow(IngameChat& chat, SceneObject& parent, Vector2 centre, float width, bool phone = false) {
    auto& row = bw::Place(parent, "ChatInputSection", centre, {width, 44});
    platform::InputField* input = phone ? PhoneInput(row.Object(), {-45, 0}, {width - 90, 40})
                                        : bw::TextInput(row.Object(), "Chat.Input", {-45, 0}, {width - 90, 40});
    input->textComponent->SetFontSize(20);
    chat.ChatInput = input;
    // No click action is passed here. The chat gets the button through this handle.
    chat.ChatSubmitButton = bw::TextButton(row.Object(), "Chat.Submit", {width / 2 - 40, 0}, {80, 40}, ">", {});
    chat.ChatInputSection = &row.Object();
}

void AddHeader(IngameChat& chat, SceneObject& parent, Vector2 centre, KeyboardShortcuts& shortcuts) {
    auto& header = bw::Place(parent, "HeaderButtons", centre, {200, 40});
    header.Object().AddComponent<platform::Image>()->color = Color{0.85f, 0.85f, 0.85f, 0.9f};
    chat.HeaderButtonArea = header.Object().AddComponent<platform::CanvasGroup>();
    platform::Label* title = nullptr;
    platform::Button* toggle = bw::TextButton(header.Object(), "Chat.Toggle", {-30, 0}, {140, 36}, "", {}, &title);
    // title is filled in by the TextButton call above, so it can't be used before that call.
    title->SetFontSize(20);
    // Only the parts are handed over here. The button has no action and shows no key until
    // Configure is called, and Buttons must be filled by then because Configure subscribes to the
    // buttons it finds in that list.
    auto* buttons = header.Object().AddComponent<ChatKeyboardButton>(shortcuts);
    buttons->Buttons.emplace_back(toggle);
    buttons->ButtonTitle = title;
    buttons->AssocKeyIcon = bw::Panel(header.Object(), "KeyIcon", {70, 0}, {56, 30}, Color::White());
    // Lies exactly over the icon so that the key's name can be read on the blank cap when the key
    // has no sprite.
    buttons->AssocKeyText = bw::Text(header.Object(), "KeyText", {70, 0}, {56, 30}, "", 16);
    chat.ButtonsToggleInputBoard = buttons;
}

ChatUnreadMsgBubble* AddBubble(SceneObject& parent, Vector2 centre) {
    // The component sits on the parent, not on the dot, so switching the dot off does not disable
    // it. The count is a child of the dot and disappears with it.
    auto* bubble = parent.AddComponent<ChatUnreadMsgBubble>();
    platform::Image* dot = bw::Panel(parent, "UnreadDot", centre, {28, 28}, Color{0.9f, 0.15f, 0.15f, 1});
    bubble->ChatNotificationDot = &dot->Object();
    platform::Label* count = bw::Text(dot->Object(), "Count", {0, 0}, {28, 28}, "", 16);
    count->color = Color::White();
    bubble->ChatNotificationDotNumberText = count;
    dot->Object().SetActive(false);
    return bubble;
}

// TPanel is the chat class to add. In the 420 square, which reaches 210 each way from its centre,
// the header spans 170 to 210, the messages -125 to 165 and the input row -208 to -164.
template <class TPanel>
TPanel& DesktopPanel(SceneObject& root, MatchContext& match, ChatPanelServices services) {
    SceneObject* object = SceneObject::Create(root.GetRuntime(), "IngameChat", &root);
    auto& rt = platform::RectTransform::Of(*object);
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetAnchoredPosition({16, 16});
    rt.SetSizeDelta({420, 420});
    // Copied before the move below, after which services may no longer hold the hook.
    const HeadSprites heads = services.headSprite;
    auto* chat = object->AddComponent<TPanel>(match, std::move(services));
    chat->ChatIsSceneObject = true;
    AddHeader(*chat, *object, {-100, 190}, match.Shortcuts());
    AddMessageArea(*chat, *object, {-4, 20}, {400, 290}, heads);
    AddInputRow(*chat, *object, {0, -186}, 412);
    return *chat;
}

template <class TPanel>
TPanel& PhonePanel(SceneObject& root, MatchContext& match, ChatPanelServices services) {
    SceneObject* object = SceneObject::Create(root.GetRuntime(), "IngameChat_M", &root);
    bw::Fill(*object);
    const HeadSprites heads = services.headSprite;
    auto* chat = object->AddComponent<TPanel>(match, std::move(services));
    chat->ChatIsSceneObject = true;
    // Created before the container so that it lies behind it, and kept off at first.
    platform::Image* blocker = bw::Cover(*object);
    chat->raycastBlocker = &blocker->Object();
    blocker->Object().SetActive(false);
    platform::Image* container = bw::Panel(*object, "ChatContainer", {0, 0}, {1100, 640}, bw::PanelColour());
    chat->ChatContainer = &container->Object();
    AddMessageArea(*chat, container->Object(), {0, 40}, {1040, 470}, heads);
    AddInputRow(*chat, container->Object(), {-40, -260}, 900, true);
    chat->CloseChatButton = bw::TextButton(container->Object(), "Chat.Close", {500, 280}, {60, 60}, "X", {});
    // A child of the panel's root, not of the container, so hiding the container leaves it in
    // place. Its unread dot sits near the upper right corner, at (52, 34) on a button that reaches
    // (60, 40).
    platform::Button* open = bw::TextButton(*object, "Chat.Open", {560, -300}, {120, 80}, "Chat", {});
    chat->OpenChatButton = open;
    chat->ChatUnreadMsgBubble = AddBubble(open->Object(), {52, 34});
    return *chat;
}

}  // namespace

SceneObject& MakeMatchOverlayCanvas(platform::Runtime& runtime, const std::string& name, int sortingOrder) {
    return MakeScreenCanvas(runtime, name, sortingOrder);
}

IngameChat& BuildIngameChat(SceneObject& canvasRoot, MatchContext& match, ChatPanelServices services) {
    if (GlobalVars::IsMobile()) return PhonePanel<IngameChat_M>(canvasRoot, match, std::move(services));
    return DesktopPanel<IngameChat>(canvasRoot, match, std::move(services));
}

// Repeats the sizes and positions of DesktopPanel, so a layout change has to be made in both to
// keep them alike. The chat comes from make, which is given the object the header, messages and
// input row are then added to.
IngameChat& BuildDesktopChatPanel(
    SceneObject& canvasRoot, MatchContext& match, ChatPanelServices services,
    const std::function<IngameChat&(SceneObject& object, MatchContext& match, ChatPanelServices services)>& make) {
    SceneObject* object = SceneObject::Create(canvasRoot.GetRuntime(), "IngameChat", &canvasRoot);
    auto& rt = platform::RectTransform::Of(*object);
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetAnchoredPosition({16, 16});
    rt.SetSizeDelta({420, 420});
    const HeadSprites heads = services.headSprite;
    IngameChat& chat = make(*object, match, std::move(services));
    chat.ChatIsSceneObject = true;
    AddHeader(chat, *object, {-100, 190}, match.Shortcuts());
    AddMessageArea(chat, *object, {-4, 20}, {400, 290}, heads);
    AddInputRow(chat, *object, {0, -186}, 412);
    return chat;
}

TextOnlyChatPanel BuildPhoneTextChatPanel(
    SceneObject& canvasRoot, MatchContext& match, ChatPanelServices services, Vector2 centre, Vector2 size,
    float inputWidth,
    const std::function<IngameChat&(SceneObject& object, MatchContext& match, ChatPanelServices services)>& make) {
    platform::Image* box = bw::Panel(canvasRoot, "TextOnlyChat", centre, size, kLineBackground);
    // Lets touches on the box's background pass to what lies behind it.
    box->raycastTarget = false;
    IngameChat& chat = make(box->Object(), match, std::move(services));
    chat.ChatIsSceneObject = true;
    // The text sits at the viewport's foot and grows upwards; the mask clips what no
    // longer fits.
    constexpr float kRow = 48;
    // For a box of 600 x 300 the view is 588 x 244, centred at y = 24, and spans -98 to 146. The
    // input row below is centred at -124 and spans -146 to -102, so 4 units separate the two and 4
    // remain above and below.
    const Vector2 view{size.x - 12, size.y - kRow - 8};
    auto& viewport = bw::Place(box->Object(), "Viewport", {0, (size.y - view.y) / 2 - 4}, view);
    viewport.Object().AddComponent<platform::RectMask>();
    // No CanvasGroup is set on this line, so Alpha() reports 1 and hides or fades change nothing
    // visible. The text grows through the ChatLine's append methods.
    auto* line = viewport.Object().AddComponent<ChatLine>();
    platform::Label* text = bw::Text(viewport.Object(), "Chat.Text", {0, 0}, view, "", 22);
    auto& settings = text->EditSettings();
    settings.horizontal = platform::HorizontalAlignment::Left;
    settings.vertical = platform::VerticalAlignment::Bottom;
    settings.wrapping = true;
    text->SetRichText(true);
    text->color = Color{0.1f, 0.1f, 0.12f, 1};
    line->TextObject = text;
    // The first two terms put the row's left edge on the box's, and the 6 is the margin. In a box
    // 600 wide with inputWidth 400, the centre is -94 and the row spans -294 to 106.
    AddInputRow(chat, box->Object(), {-size.x / 2 + inputWidth / 2 + 6, -size.y / 2 + kRow / 2 + 2}, inputWidth, true);
    return {chat, *line, box->Object()};
}

// Reuses the ordinary phone and desktop layouts with the ending chat classes. The phone version
// gets only its name and line look, while the desktop one also gets backgrounds, a gradient and an
// unread bubble in its header.
IngameChat& BuildEndingChat(SceneObject& canvasRoot, MatchContext& match, ChatPanelServices services,
                            SystemLineLook lineLook) {
    // A look passed by the caller wins over the one in services. It has to be read here, before
    // services is moved into the panel.
    if (!lineLook) lineLook = services.lineLook;
    if (GlobalVars::IsMobile()) {
        auto& chat = PhonePanel<EndingChat_M>(canvasRoot, match, std::move(services));
        chat.Object().SetName("EndingChat_M");
        chat.lineLook = std::move(lineLook);
        return chat;
    }
    auto& chat = DesktopPanel<EndingChat>(canvasRoot, match, std::move(services));
    chat.Object().SetName("EndingChat");
    chat.lineLook = std::move(lineLook);
    SceneObject& panel = chat.Object();
    chat.ChatBoardBG = bw::Panel(panel, "ChatBoardBG", {0, 0}, {420, 420}, Color{1, 1, 1, 0.6f});
    // The order of these two moves matters: the board goes to the very back, then the history
    // background takes index 1, above the board but below the header and the messages.
    chat.ChatBoardBG->Object().SetAsFirstSibling();
    chat.ChatHistoryBG = bw::Panel(panel, "ChatHistoryBG", {-4, 20}, {404, 294}, Color{0.95f, 0.95f, 1, 0.8f});
    chat.ChatHistoryBG->Object().SetSiblingIndex(1);
    // Stays last among the siblings, so it is drawn over the messages. It spans 154 to 166 and
    // covers the viewport's upper edge at 165.
    chat.ChatUpperGradient = bw::Panel(panel, "ChatUpperGradient", {-4, 160}, {404, 12}, Color{0.8f, 0.8f, 0.9f, 0.8f});
    // Found by the name AddMessageArea gives it, as the header below is by the name from
    // AddHeader. Renaming either there has to be matched here.
    chat.ChatContent = panel.FindChild("Viewport");
    if (SceneObject* header = panel.FindChild("HeaderButtons"))
        chat.ChatUnreadMsgBubble = AddBubble(*header, {-95, 16});
    return chat;
}

}  // namespace scrivora
