// A single-line text input widget. The text-input callbacks of its renderer raise flags that the
// widget turns into listener events on its next per-frame update.
#pragma once

#include <string>

#include "editor/UIWidget.h"

namespace tarra::extension {

class UICCTextField;

// One value per renderer flag, passed to the general listener by update.
enum TextFieldEventType {
    TEXTFIELD_EVENT_ATTACH_WITH_IME = 0,
    TEXTFIELD_EVENT_DETACH_WITH_IME = 1,
    TEXTFIELD_EVENT_INSERT_TEXT = 2,
    TEXTFIELD_EVENT_DELETE_BACKWARD = 3,
};

// General listener: receives the field and which event happened.
typedef void (CCObject::*SEL_TextFieldEvent)(CCObject*, TextFieldEventType);
// Per-kind listener: receives only the field.
typedef void (CCObject::*SEL_TextFieldSingleEvent)(CCObject*);
// Casts a member function address to the general listener type; there is no such macro for the
// per-kind listeners.
#define textfieldeventselector(_SELECTOR) (tarra::extension::SEL_TextFieldEvent)(&_SELECTOR)

class UITextField : public UIWidget {
public:
    UITextField();
    ~UITextField() override;
    static UITextField* create();
    bool init() override;

    void setText(const char* text);
    const char* getStringValue();
    void setPlaceHolder(const char* value);
    void setFontSize(int size);
    void setFontName(const char* name);
    void setTouchSize(const CCSize& size);
    void setMaxLengthEnabled(bool enable);
    bool isMaxLengthEnabled();
    void setMaxLength(int length);
    int getMaxLength();
    void setPasswordEnabled(bool enable);
    // Same as setPasswordEnabled.
    void setPasswordEnable(bool enable) { setPasswordEnabled(enable); }
    bool isPasswordEnabled();
    void setPasswordStyleText(const char* styleText);
    void attachWithIME();
    virtual void onDeselected();

    void addEventListener(CCObject* target, SEL_TextFieldEvent selector);
    void addAttachWithIMEEvent(CCObject* target, SEL_TextFieldSingleEvent selector);
    void addDetachWithIMEEvent(CCObject* target, SEL_TextFieldSingleEvent selector);
    void addInsertTextEvent(CCObject* target, SEL_TextFieldSingleEvent selector);
    void addDeleteBackwardEvent(CCObject* target, SEL_TextFieldSingleEvent selector);

    void update(float dt) override;
    void setAnchorPoint(const CCPoint& pt) override;
    void setColor(const ccColor3B& color) override;
    void setOpacity(GLubyte opacity) override;
    bool onTouchBegan(const CCPoint& touchPoint) override;
    CCNode* getRenderer() override;
    CCSize getContentSize() override;
    const char* getDescription() const override;

protected:
    // A target and selector pair for one event kind; it is called only when both are set.
    struct SingleListener {
        CCObject* target = nullptr;
        SEL_TextFieldSingleEvent selector = nullptr;
    };

    void onSizeChanged() override;
    void initRenderer() override;
    UIWidget* newCloneInstance() override;
    void copyKindProperties(UIWidget* model) override;
    void fitRendererToSize();
    void fireEvent(const SingleListener& single, TextFieldEventType type);

    UICCTextField* m_pTextFieldRenderer = nullptr;
    // Custom touch area size, set by setTouchSize together with m_bUseTouchArea.
    float m_fTouchWidth = 0.0f;
    float m_fTouchHeight = 0.0f;
    bool m_bUseTouchArea = false;
    CCObject* m_pEventListener = nullptr;
    SEL_TextFieldEvent m_pfnEventSelector = nullptr;
    // Own copy of the style text, passed on when cloning.
    std::string m_passwordStyleText;
    // One listener per event kind, each replaced by its add call.
    SingleListener m_attach;
    SingleListener m_detach;
    SingleListener m_insert;
    SingleListener m_delete;
};

}  // namespace tarra::extension
