// Content descriptions of the user-interface components.

#include "engine/content/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

ENGINE_REGISTER_ENUM(Image::Type, "ImageType",
                     {{"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled}});
ENGINE_REGISTER_ENUM(Image::FillMethod, "ImageFillMethod",
                     {{"Horizontal", Image::FillMethod::Horizontal},
                      {"Vertical", Image::FillMethod::Vertical},
                      {"Radial360", Image::FillMethod::Radial360}});
ENGINE_REGISTER_ENUM(Text::Alignment, "TextAlignment",
                     {{"UpperLeft", Text::Alignment::UpperLeft},
                      {"UpperCenter", Text::Alignment::UpperCenter},
                      {"UpperRight", Text::Alignment::UpperRight},
                      {"MiddleLeft", Text::Alignment::MiddleLeft},
                      {"MiddleCenter", Text::Alignment::MiddleCenter},
                      {"MiddleRight", Text::Alignment::MiddleRight},
                      {"LowerLeft", Text::Alignment::LowerLeft},
                      {"LowerCenter", Text::Alignment::LowerCenter},
                      {"LowerRight", Text::Alignment::LowerRight}});

ENGINE_REGISTER_TYPE_WITH(RectTransform, "RectTransform", [](TypeBuilder<RectTransform>& t) {
  t.Property<Vector2>("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
      .Property<Vector2>("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
      .Property<Vector2>("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
      .Property<Vector2>("anchoredPosition", &RectTransform::anchoredPosition,
                         &RectTransform::SetAnchoredPosition)
      .Property<Vector2>("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
});

ENGINE_REGISTER_TYPE_WITH(Canvas, "Canvas", [](TypeBuilder<Canvas>& t) {
  t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortingOrder", &Canvas::sortingOrder);
});

ENGINE_REGISTER_TYPE_WITH(Graphic, "Graphic", [](TypeBuilder<Graphic>& t) {
  t.NotCreatable().Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
});

ENGINE_REGISTER_TYPE_WITH(Image, "Image", [](TypeBuilder<Image>& t) {
  t.Base<Graphic>()
      .Field("sprite", &Image::sprite)
      // Not "type": that key names the component.
      .Field("imageType", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect)
      .Property<float>("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
});

ENGINE_REGISTER_TYPE_WITH(Text, "Text", [](TypeBuilder<Text>& t) {
  t.Base<Graphic>()
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("outlineColor", &Text::outlineColor)
      .Field("outlineWidth", &Text::outlineWidth);
});

ENGINE_REGISTER_TYPE_WITH(CanvasGroup, "CanvasGroup", [](TypeBuilder<CanvasGroup>& t) {
  t.Property<float>("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
});

ENGINE_REGISTER_TYPE_WITH(EventSystem, "EventSystem", [](TypeBuilder<EventSystem>& t) {
  t.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
});

ENGINE_REGISTER_TYPE_WITH(Button::Colors, "ButtonColors", [](TypeBuilder<Button::Colors>& t) {
  t.Field("normal", &Button::Colors::normal)
      .Field("highlighted", &Button::Colors::highlighted)
      .Field("pressed", &Button::Colors::pressed)
      .Field("disabled", &Button::Colors::disabled);
});

ENGINE_REGISTER_TYPE_WITH(Button, "Button", [](TypeBuilder<Button>& t) {
  t.Property<bool>("interactable", &Button::interactable, &Button::SetInteractable)
      .Field("colors", &Button::colors)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("onClick", &Button::onClickBindings);
});

ENGINE_REGISTER_TYPE_WITH(LayoutGroup, "LayoutGroup", [](TypeBuilder<LayoutGroup>& t) {
  t.NotCreatable()
      .Field("paddingLeft", &LayoutGroup::paddingLeft)
      .Field("paddingRight", &LayoutGroup::paddingRight)
      .Field("paddingTop", &LayoutGroup::paddingTop)
      .Field("paddingBottom", &LayoutGroup::paddingBottom)
      .Field("childAlignment", &LayoutGroup::childAlignment);
});

ENGINE_REGISTER_TYPE_WITH(HorizontalLayoutGroup, "HorizontalLayoutGroup",
                          [](TypeBuilder<HorizontalLayoutGroup>& t) {
                            t.Base<LayoutGroup>()
                                .Field("spacing", &HorizontalLayoutGroup::spacing)
                                .Field("controlChildHeight",
                                       &HorizontalLayoutGroup::controlChildHeight);
                          });

ENGINE_REGISTER_TYPE_WITH(VerticalLayoutGroup, "VerticalLayoutGroup",
                          [](TypeBuilder<VerticalLayoutGroup>& t) {
                            t.Base<LayoutGroup>()
                                .Field("spacing", &VerticalLayoutGroup::spacing)
                                .Field("controlChildWidth",
                                       &VerticalLayoutGroup::controlChildWidth);
                          });

ENGINE_REGISTER_TYPE_WITH(GridLayoutGroup, "GridLayoutGroup", [](TypeBuilder<GridLayoutGroup>& t) {
  t.Base<LayoutGroup>()
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("columns", &GridLayoutGroup::columns);
});

}  // namespace engine
