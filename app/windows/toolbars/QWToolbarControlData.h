// What a toolbar needs to lay a control over a button: its width and, for a combo box, the texts it starts with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QWToolbarControlData {
public:
    explicit QWToolbarControlData(std::int32_t width) : mWidth(width) {}
    virtual ~QWToolbarControlData();

    // In pixels.
    std::int32_t GetWidth() const { return mWidth; }

private:
    std::int32_t mWidth;
};

class QWToolbarComboBoxData : public QWToolbarControlData {
public:
    QWToolbarComboBoxData(std::int32_t width, std::vector<std::string> texts)
        : QWToolbarControlData(width), mTexts(std::move(texts)) {}
    ~QWToolbarComboBoxData() override;

    const std::vector<std::string>& GetTexts() const { return mTexts; }

private:
    std::vector<std::string> mTexts;
};
