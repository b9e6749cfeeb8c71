#pragma once

#include "boardpalette.h"
#include "tform.h"

class TPanel;
class TLabel;
class TShape;
class TImage;
class TSpeedButton;
class TMediaPlayer;

// The audience board. Its objects are written directly by the console's handlers.
class TF_Tablo : public TForm
{
    Q_OBJECT
public:
    explicit TF_Tablo(QWidget *owner = nullptr);
    ~TF_Tablo() override;

    // Throws as the constructor would where a picture of the board cannot be read; reads
    // the pictures' headers only.
    static void checkPictures();

    // Makes the board visible in its current state, brings it to the front and activates it;
    // while shows are held, leaves a hidden board hidden and says so (showHeld).
    void Show();
    // Holds shows back, or lets them go again: while the board's display is gone, the
    // display left may be the console's, which a shown board would cover.
    void holdShows(bool hold);
    bool showsHeld() const { return m_showsHeld; }
    // A show came while shows were held.
    bool showWaited() const { return m_showWaited; }
    // Visible in its current state and in front, the active window left as it is.
    void showWithoutActivating();
    // Maximises, then drops frame and caption bar in place. Once expanded, always expanded.
    void expand();
    bool isExpanded() const { return m_expanded; }

    void FormCreate(QObject *sender);
    void SpeedButton1Click(QObject *sender);

    TPanel *Panel_Top;
    TPanel *Panel_Poedinok;
    TPanel *Panel_Sportsmens;
    TPanel *Panel_AKA;
    TPanel *Panel_SIRO;

    TLabel *L_Name_turnir;
    TLabel *L_Date_turnir;
    TImage *Image1;
    TSpeedButton *SpeedButton1;

    TLabel *L_Litera;
    TLabel *L_Number;
    TShape *Shape_round_4_4;
    TShape *Shape_round_4_2;
    TShape *Shape_round_4_1;
    TLabel *L_Time;
    TLabel *L_round_4_1;
    TShape *Shape_round_4_3;
    TLabel *L_round_4_4;
    TLabel *L_round_4_2;
    TLabel *L_round_4_3;
    TPanel *Panel_3_round;
    TMediaPlayer *MediaPlayer1;
    TPanel *Panel_kata;

    TShape *Shape_round_3_1;
    TLabel *L_round_3_1;
    TShape *Shape_round_3_2;
    TLabel *L_round_3_2;
    TShape *Shape_round_3_3;
    TLabel *L_round_3_3;

    TShape *S_siro_Genten_3;
    TShape *S_siro_Genten_2;
    TShape *S_siro_Genten_1;
    TShape *S_siro_Chui;
    TShape *S_siro_Vadza_ari_2;
    TShape *S_siro_Vadza_ari_1;
    TLabel *L_siro_Vadza_ari_1;
    TShape *Shape_Siro;
    TLabel *L_siro_Region;
    TLabel *L_siro_Vadza_ari_2;
    TLabel *L_siro_Chui;
    TLabel *L_siro_Genten_1;
    TLabel *L_siro_Genten_2;
    TLabel *L_siro_Genten_3;
    TLabel *L_siro_Lastname;

    TShape *Shape_Aka;
    TLabel *L_aka_Lastname;
    TShape *S_aka_Vadza_ari_1;
    TLabel *L_aka_Vadza_ari_1;
    TShape *S_aka_Vadza_ari_2;
    TShape *S_aka_Chui;
    TLabel *L_aka_Chui;
    TShape *S_aka_Genten_1;
    TLabel *L_aka_Genten_1;
    TShape *S_aka_Genten_2;
    TShape *S_aka_Genten_3;
    TLabel *L_aka_Vadza_ari_2;
    TLabel *L_aka_Genten_2;
    TLabel *L_aka_Genten_3;
    TLabel *L_aka_Region;

signals:
    void showHeld();

protected:
    // Drawn as stored where the layout fits up to half again its size; scaled to
    // the client area where it would be cut off, or where it would fill too little.
    qreal scaleFor(QSize client) const override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // On an expanded board drawn scaled, the margin between the display's top-left corner
    // and the corner button, where the operator reaches for the button.
    bool inCornerMargin(QPoint p) const;

    bool m_expanded = false;
    bool m_cornerPressed = false;
    bool m_showsHeld = false;
    bool m_showWaited = false;
};

// The single board while it exists.
extern TF_Tablo *F_Tablo;
