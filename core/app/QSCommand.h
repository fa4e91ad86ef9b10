// Command handles: a command implementation and a command-update object, each shared by their copies.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class QSCommandImp {
public:
    QSCommandImp() = default;
    QSCommandImp(const QSCommandImp&) = delete;
    QSCommandImp& operator=(const QSCommandImp&) = delete;
    virtual ~QSCommandImp();

    // Whether the command did its work.
    virtual bool Execute();
    // A yes/no question about the command; no part of the system relies on its answer.
    virtual bool Query(std::int32_t value);
};

class QSCommand {
public:
    // Takes a newly made implementation; it is deleted with the last copy
    // (or at once when the shared count cannot be made).
    explicit QSCommand(QSCommandImp* imp) : mImp(imp) {}

    bool Execute() const { return mImp && mImp->Execute(); }
    bool Query(std::int32_t value) const { return mImp && mImp->Query(value); }

private:
    std::shared_ptr<QSCommandImp> mImp;
};

// One menu item or toolbar button being updated; made by the platform.
class QSCommandUIObjectImp {
public:
    QSCommandUIObjectImp() = default;
    QSCommandUIObjectImp(const QSCommandUIObjectImp&) = delete;
    QSCommandUIObjectImp& operator=(const QSCommandUIObjectImp&) = delete;
    virtual ~QSCommandUIObjectImp();

    virtual void SetText(const std::string& text) = 0;
    virtual void Enable(bool enable) = 0;
    virtual void SetCheck(bool check) = 0;
    virtual void SetRadio(bool radio) = 0;
    virtual std::int32_t GetCommandID() = 0;
};

class QSCommandUIObject {
public:
    explicit QSCommandUIObject(QSCommandUIObjectImp* imp) : mImp(imp) {}

    void SetText(const std::string& text) const { mImp->SetText(text); }
    void Enable(bool enable) const { mImp->Enable(enable); }
    void SetCheck(bool check) const { mImp->SetCheck(check); }
    void SetRadio(bool radio) const { mImp->SetRadio(radio); }
    std::int32_t GetCommandID() const { return mImp->GetCommandID(); }

private:
    std::shared_ptr<QSCommandUIObjectImp> mImp;
};
