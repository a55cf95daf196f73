#pragma once
// Roles components play in layout. A layout pass first asks every ILayoutElement of a
// subtree for its sizes (children before parents), then lets every ILayoutController set
// the sizes and positions (parents before children), horizontally and then vertically.
namespace scrivora::platform {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    // Negative: "not given by this element".
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    // Among elements on one object the highest priority that gives a value wins.
    virtual int LayoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Controls the object it sits on (content-size fitter); runs before the groups there.
class ILayoutSelfController : public ILayoutController {};

// Controls the children of the object it sits on.
class ILayoutGroup : public ILayoutController {};

// Lets an object be left out of its parent's group.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

}  // namespace scrivora::platform
