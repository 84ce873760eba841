// Julia set of c by escape time; the palette repeats every norm iterations.
// outputColor comes from output_prelude.glsl.
uniform vec2 c = vec2(-0.6, 0.6);
uniform vec2 off = vec2(0.0, 0.0);
uniform int iter = 60;
uniform float norm = 60.0;
uniform float zoom = 1.0;

void main()
{
    vec2 st = gl_TexCoord[0].st;
    vec2 z = vec2(3.0 * (st.s - 0.5) / zoom - off.x, 2.0 * (st.t - 0.5) / zoom - off.y);
    int i = 0;
    for (; i < iter; ++i) {
        float x = z.x * z.x - z.y * z.y + c.x;
        float y = 2.0 * z.x * z.y + c.y;
        if (x * x + y * y > 4.0)
            break;
        z = vec2(x, y);
    }
    // Points that never escape get the same value as those escaping at once.
    float f = i == iter ? 0.0 : mod(float(i) / norm, 1.0);
    gl_FragColor = outputColor(f);
}
